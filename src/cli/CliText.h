#pragma once

#include "model/Lesson.h"
#include "model/TeachingAction.h"

#include <QString>
#include <QTimeZone>

namespace tavrin::cli {

// The readable (non-JSON) output of the commands.

// "09:00" in zone.
QString clockTime(Date date, const QTimeZone& zone);

// "09:00-09:25  Zoom             Anna": one lesson as a table row.
QString lessonRow(const Lesson& lesson, const QTimeZone& zone);

// The action as "name: value" lines.
QString actionText(const TeachingAction& action, const QTimeZone& zone);

} // namespace tavrin::cli
