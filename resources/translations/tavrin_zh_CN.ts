<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AppWindow</name>
    <message>
        <source>Tavrin Settings</source>
        <translation>Tavrin 设置</translation>
    </message>
    <message>
        <source>Tavrin Help</source>
        <translation>Tavrin 帮助</translation>
    </message>
    <message>
        <source>Welcome to Tavrin</source>
        <translation>欢迎使用 Tavrin</translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation>关于 Tavrin</translation>
    </message>
    <message>
        <source>Tavrin Debug</source>
        <translation>Tavrin 调试</translation>
    </message>
</context>
<context>
    <name>CalendarFailureSentence</name>
    <message>
        <source>%1 has no calendar at this address. Check the address.</source>
        <translation>%1 在此地址上没有日历。请检查地址。</translation>
    </message>
    <message>
        <source>%1 refused access to this calendar. Check that the address is the calendar&apos;s secret address.</source>
        <translation>%1 拒绝访问此日历。请确认地址是日历的私密地址。</translation>
    </message>
    <message>
        <source>%1 is busy. Tavrin tries again later.</source>
        <translation>%1 正忙。Tavrin 稍后会重试。</translation>
    </message>
    <message>
        <source>%1 has a problem (error %2). Tavrin tries again later.</source>
        <translation>%1 出现问题（错误 %2）。Tavrin 稍后会重试。</translation>
    </message>
    <message>
        <source>%1 answered with an error (%2). Check the address.</source>
        <translation>%1 返回了错误（%2）。请检查地址。</translation>
    </message>
    <message>
        <source>%1 could not be found. Check the address and your connection.</source>
        <translation>找不到 %1。请检查地址和网络连接。</translation>
    </message>
    <message>
        <source>%1 refused the connection. Check the address; Tavrin tries again later.</source>
        <translation>%1 拒绝了连接。请检查地址；Tavrin 稍后会重试。</translation>
    </message>
    <message>
        <source>%1 closed the connection. Tavrin tries again later.</source>
        <translation>%1 关闭了连接。Tavrin 稍后会重试。</translation>
    </message>
    <message>
        <source>%1 could not be reached securely. Check the address and this computer&apos;s date and time.</source>
        <translation>无法与 %1 建立安全连接。请检查地址以及这台电脑的日期和时间。</translation>
    </message>
    <message>
        <source>The network is not available. Check your connection.</source>
        <translation>网络不可用。请检查网络连接。</translation>
    </message>
    <message>
        <source>The proxy server did not let Tavrin through. Check your network settings.</source>
        <translation>代理服务器阻止了 Tavrin 的连接。请检查网络设置。</translation>
    </message>
    <message>
        <source>%1 did not answer in time. Check your connection; Tavrin tries again later.</source>
        <translation>%1 未及时响应。请检查网络连接；Tavrin 稍后会重试。</translation>
    </message>
    <message>
        <source>%1 sent Tavrin on to an address it cannot follow. Check the address.</source>
        <translation>%1 将 Tavrin 转到了无法访问的地址。请检查地址。</translation>
    </message>
    <message>
        <source>%1 sent no calendar. Tavrin tries again later.</source>
        <translation>%1 没有返回日历。Tavrin 稍后会重试。</translation>
    </message>
    <message>
        <source>%1 sent a calendar Tavrin cannot unpack.</source>
        <translation>%1 发送的日历 Tavrin 无法解压。</translation>
    </message>
    <message>
        <source>The calendar has not been downloaded yet.</source>
        <translation>日历尚未下载。</translation>
    </message>
    <message>
        <source>The address does not give a calendar. Check that it is the calendar&apos;s iCal (.ics) address.</source>
        <translation>此地址没有提供日历。请确认它是日历的 iCal（.ics）地址。</translation>
    </message>
    <message>
        <source>This is not a calendar file Tavrin can read.</source>
        <translation>这不是 Tavrin 能读取的日历文件。</translation>
    </message>
    <message>
        <source>The calendar arrived incomplete. Tavrin tries again later.</source>
        <translation>收到的日历不完整。Tavrin 稍后会重试。</translation>
    </message>
    <message>
        <source>The calendar file is incomplete or damaged.</source>
        <translation>日历文件不完整或已损坏。</translation>
    </message>
    <message>
        <source>The calendar is written in a character set Tavrin cannot read.</source>
        <translation>日历使用了 Tavrin 无法读取的字符集。</translation>
    </message>
    <message>
        <source>The calendar is too large to read (more than %1 MB).</source>
        <translation>日历太大，无法读取（超过 %1 MB）。</translation>
    </message>
    <message>
        <source>The calendar takes too long to read. Tavrin keeps reading it; the other calendars&apos; reminders go on.</source>
        <translation>日历读取时间过长。Tavrin 会继续读取；其他日历的提醒照常进行。</translation>
    </message>
    <message>
        <source>The folder could not be found. It may have been moved, renamed or deleted.</source>
        <translation>找不到该文件夹。它可能已被移动、重命名或删除。</translation>
    </message>
    <message>
        <source>The file could not be found. It may have been moved, renamed or deleted.</source>
        <translation>找不到该文件。它可能已被移动、重命名或删除。</translation>
    </message>
    <message>
        <source>Tavrin is not allowed to open this folder. Check its permissions.</source>
        <translation>Tavrin 无权打开此文件夹。请检查其权限。</translation>
    </message>
    <message>
        <source>Tavrin is not allowed to read this file. Check its permissions.</source>
        <translation>Tavrin 无权读取此文件。请检查其权限。</translation>
    </message>
    <message>
        <source>This is a folder, not a calendar file.</source>
        <translation>这是文件夹，不是日历文件。</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>这不是普通文件。</translation>
    </message>
    <message>
        <source>This is not a full path. Add the calendar again from Settings.</source>
        <translation>这不是完整路径。请在“设置”中重新添加日历。</translation>
    </message>
    <message>
        <source>This address is not a calendar file, folder or web calendar.</source>
        <translation>此地址不是日历文件、文件夹或网络日历。</translation>
    </message>
    <message>
        <source>The server</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>The server %1</source>
        <translation>服务器 %1</translation>
    </message>
    <message>
        <source>The calendar could not be read. Tavrin tries again later.</source>
        <translation>无法读取日历。Tavrin 稍后会重试。</translation>
    </message>
    <message>
        <source>The calendar could not be downloaded from %1. Tavrin tries again later.</source>
        <translation>无法从 %1 下载日历。Tavrin 稍后会重试。</translation>
    </message>
    <message>
        <source>The calendar could not be read.</source>
        <translation>无法读取日历。</translation>
    </message>
</context>
<context>
    <name>CalendarFailureText</name>
    <message>
        <source>Could not read %1</source>
        <translation>无法读取%1</translation>
    </message>
    <message numerus="yes">
        <source>Could not read %n calendars:</source>
        <translation>
            <numerusform>无法读取 %n 个日历：</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not read %1 since %2</source>
        <translation>自 %2 起无法读取%1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message numerus="yes">
        <source>Could not read %n calendars since %1: %2</source>
        <translation>
            <numerusform>自 %1 起无法读取 %n 个日历：%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Could not read %n calendars since %1: %2 and %3 more</source>
        <translation>
            <numerusform>自 %1 起无法读取 %n 个日历：%2 及另外 %3 个</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 since %2: %3</source>
        <translation>%1 自 %2 起：%3</translation>
    </message>
</context>
<context>
    <name>CalendarStateText</name>
    <message>
        <source>No lessons today</source>
        <translation>今天没有课程</translation>
    </message>
    <message>
        <source>1 lesson today</source>
        <translation>今天 1 节课</translation>
    </message>
    <message numerus="yes">
        <source>%n lessons today</source>
        <translation>
            <numerusform>今天 %n 节课</numerusform>
        </translation>
    </message>
    <message>
        <source>Not used for lessons</source>
        <translation>不用于课程</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <translation>正在下载…</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>已读取</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Join</source>
        <translation>加入</translation>
    </message>
</context>
<context>
    <name>FloatingBannerContent</name>
    <message>
        <source>Student not found</source>
        <translation>未找到学生</translation>
    </message>
    <message>
        <source>FINISH UP %1</source>
        <translation>收尾：%1</translation>
    </message>
    <message>
        <source>FINISH UP CURRENT LESSON</source>
        <translation>当前课程收尾</translation>
    </message>
    <message>
        <source>4 MIN BEFORE NEXT LESSON</source>
        <translation>距下一节课还有 4 分钟</translation>
    </message>
    <message>
        <source>1 MINUTE BEFORE NEXT LESSON</source>
        <translation>距下一节课还有 1 分钟</translation>
    </message>
    <message>
        <source>START NOW</source>
        <translation>立即开始</translation>
    </message>
    <message numerus="yes">
        <source>%n SECONDS</source>
        <translation>
            <numerusform>%n 秒</numerusform>
        </translation>
    </message>
    <message>
        <source>JOIN NOW</source>
        <translation>立即加入</translation>
    </message>
    <message>
        <source>JOIN LESSON NOW</source>
        <translation>立即加入课程</translation>
    </message>
    <message>
        <source>JOIN %1 NOW</source>
        <translation>立即加入 %1</translation>
    </message>
    <message>
        <source>Next lesson is %1</source>
        <translation>下一节课：%1</translation>
    </message>
    <message>
        <source>Next lesson not found</source>
        <translation>未找到下一节课</translation>
    </message>
    <message>
        <source>This is a test: your reminders look like this</source>
        <translation>这是测试：提醒会这样显示</translation>
    </message>
    <message>
        <source>Starts in %1</source>
        <translation>%1后开始</translation>
    </message>
    <message>
        <source>Prepare to transition</source>
        <translation>准备下课</translation>
    </message>
    <message>
        <source>Open your lesson and be ready to start</source>
        <translation>打开课程，准备开始</translation>
    </message>
    <message>
        <source>Lesson begins now</source>
        <translation>课程现在开始</translation>
    </message>
    <message>
        <source>Get ready to start</source>
        <translation>准备开始</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 秒</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n 秒</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n 分钟</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GlobalShortcut</name>
    <message>
        <source>this desktop (Wayland) lets no application take a shortcut of its own</source>
        <translation>此桌面（Wayland）不允许应用设置自己的快捷键</translation>
    </message>
    <message>
        <source>this desktop lets no application take a shortcut of its own</source>
        <translation>此桌面不允许应用设置自己的快捷键</translation>
    </message>
    <message>
        <source>it is not one key combination</source>
        <translation>这不是一个组合键</translation>
    </message>
    <message>
        <source>use a letter, a digit, a function key or Space</source>
        <translation>请使用字母、数字、功能键或空格键</translation>
    </message>
    <message>
        <source>add Ctrl, Alt or the Super key</source>
        <translation>请加上 Ctrl、Alt 或 Super 键</translation>
    </message>
    <message>
        <source>the desktop gave no shortcut session</source>
        <translation>桌面未提供快捷键会话</translation>
    </message>
    <message>
        <source>the desktop did not answer in time</source>
        <translation>桌面未及时响应</translation>
    </message>
    <message>
        <source>the desktop refused them</source>
        <translation>桌面拒绝了这组按键</translation>
    </message>
    <message>
        <source>the desktop&apos;s dialog was closed without taking them</source>
        <translation>桌面的对话框已关闭，未接受这组按键</translation>
    </message>
    <message>
        <source>no key of this keyboard makes it</source>
        <translation>此键盘上没有能按出它的键</translation>
    </message>
    <message>
        <source>another application uses these keys</source>
        <translation>其他应用正在使用这组按键</translation>
    </message>
</context>
<context>
    <name>HelpTopic</name>
    <message>
        <source>Welcome</source>
        <translation>欢迎</translation>
    </message>
    <message>
        <source>Installation &amp; Permissions</source>
        <translation>安装与权限</translation>
    </message>
    <message>
        <source>Quick Start</source>
        <translation>快速入门</translation>
    </message>
    <message>
        <source>Notification Guide</source>
        <translation>通知指南</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation>故障排除</translation>
    </message>
    <message>
        <source>Frequently Asked Questions</source>
        <translation>常见问题</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>版本历史</translation>
    </message>
    <message>
        <source>About &amp; Contact</source>
        <translation>关于与联系</translation>
    </message>
    <message>
        <source>What Tavrin Does</source>
        <translation>Tavrin 能做什么</translation>
    </message>
    <message>
        <source>Tavrin reads your lesson schedule and shows the next action you need to take.</source>
        <translation>Tavrin 读取您的课程安排，并显示您接下来需要做的事。</translation>
    </message>
    <message>
        <source>It is designed to help you wrap up and join your next lesson before late-start penalties become a risk.</source>
        <translation>它帮助您及时结束当前课程并加入下一节课，避免因迟到开课而被处罚。</translation>
    </message>
    <message>
        <source>Tavrin stays in the tray and does not show a task bar entry. On a desktop without a tray it shows its panel in a small window instead.</source>
        <translation>Tavrin 常驻托盘，不在任务栏中显示。在没有托盘的桌面上，它会改用一个小窗口显示面板。</translation>
    </message>
    <message>
        <source>First Launch</source>
        <translation>首次启动</translation>
    </message>
    <message>
        <source>Open Tavrin from your applications menu. It appears as a bell in the tray of your desktop&apos;s panel.</source>
        <translation>从应用程序菜单中打开 Tavrin。它会以铃铛图标出现在桌面面板的托盘中。</translation>
    </message>
    <message>
        <source>Tavrin reads the calendars of GNOME Calendar and Evolution by itself; add any other lesson calendar in Settings as a file, a folder or a subscription address. Tavrin only reads lesson information; it does not change calendar events.</source>
        <translation>Tavrin 会自动读取 GNOME 日历和 Evolution 中的日历；其他课程日历请在“设置”中以文件、文件夹或订阅地址的方式添加。Tavrin 只读取课程信息，不会修改日历事件。</translation>
    </message>
    <message>
        <source>Keep your desktop&apos;s notifications switched on so alerts can reach you reliably.</source>
        <translation>请保持桌面通知开启，以便可靠地收到提醒。</translation>
    </message>
    <message>
        <source>If Lessons or Alerts Are Missing</source>
        <translation>如果缺少课程或提醒</translation>
    </message>
    <message>
        <source>Open Settings &gt; Calendar Connection and check that each of your calendars is listed and shows no error.</source>
        <translation>打开“设置 &gt; 日历连接”，检查每个日历都已列出且没有显示错误。</translation>
    </message>
    <message>
        <source>Open your desktop&apos;s notification settings and allow notifications and sounds for Tavrin.</source>
        <translation>打开桌面的通知设置，允许 Tavrin 发送通知和播放声音。</translation>
    </message>
    <message>
        <source>Teaching in Under Two Minutes</source>
        <translation>两分钟内开始上课</translation>
    </message>
    <message>
        <source>Launch Tavrin and leave the bell in the tray running.</source>
        <translation>启动 Tavrin，让托盘中的铃铛保持运行。</translation>
    </message>
    <message>
        <source>Add your lesson calendar in Settings if Tavrin does not list it yet.</source>
        <translation>如果 Tavrin 尚未列出您的课程日历，请在“设置”中添加。</translation>
    </message>
    <message>
        <source>Open the bell menu and choose Test Notification.</source>
        <translation>打开铃铛菜单，选择“测试通知”。</translation>
    </message>
    <message>
        <source>Confirm that you see the banner and hear the sound.</source>
        <translation>确认能看到横幅并听到提示音。</translation>
    </message>
    <message>
        <source>Begin teaching. Tavrin will follow your calendar&apos;s lesson times.</source>
        <translation>开始上课。Tavrin 会按照日历中的课程时间提醒您。</translation>
    </message>
    <message>
        <source>What Each Alert Means</source>
        <translation>各种提醒的含义</translation>
    </message>
    <message>
        <source>Green - Wrap up: begin closing the current lesson so you are ready for the next student.</source>
        <translation>绿色 - 收尾：开始结束当前课程，为下一位学生做好准备。</translation>
    </message>
    <message>
        <source>Blue - Prepare or join: open the next teaching platform and get ready to start.</source>
        <translation>蓝色 - 准备或加入：打开下一节课的教学平台，准备开始。</translation>
    </message>
    <message>
        <source>Red - Start now: the next lesson is due. Join immediately.</source>
        <translation>红色 - 立即开始：下一节课已到时间，请马上加入。</translation>
    </message>
    <message>
        <source>Banner Behaviour</source>
        <translation>横幅的行为</translation>
    </message>
    <message>
        <source>Banners appear in the position selected in Settings and dismiss automatically.</source>
        <translation>横幅显示在“设置”中选择的位置，并会自动消失。</translation>
    </message>
    <message>
        <source>The centre position is recommended when you need a reminder that is difficult to miss.</source>
        <translation>如果需要不易错过的提醒，建议选择居中位置。</translation>
    </message>
    <message>
        <source>Available Preferences</source>
        <translation>可用设置</translation>
    </message>
    <message>
        <source>Play sound turns the alert sound on or off.</source>
        <translation>“播放提示音”用于打开或关闭提醒声音。</translation>
    </message>
    <message>
        <source>Popup Position controls where banners appear on your display.</source>
        <translation>“弹窗位置”决定横幅在屏幕上的显示位置。</translation>
    </message>
    <message>
        <source>Notification Duration controls how long each banner stays visible.</source>
        <translation>“通知显示时长”决定每个横幅显示多久。</translation>
    </message>
    <message>
        <source>Start at Login starts Tavrin each time you log in to your desktop. It is on from the first launch; turn it off in Settings.</source>
        <translation>“登录时启动”会在您每次登录桌面时启动 Tavrin。首次启动起即已开启，可在“设置”中关闭。</translation>
    </message>
    <message>
        <source>No Alerts</source>
        <translation>没有提醒</translation>
    </message>
    <message>
        <source>Check that the Tavrin bell is still visible in the tray.</source>
        <translation>检查托盘中是否仍显示 Tavrin 铃铛。</translation>
    </message>
    <message>
        <source>Choose Test Notification. If nothing appears, quit Tavrin from the bell menu, start it again and try once more.</source>
        <translation>选择“测试通知”。如果没有任何显示，请从铃铛菜单退出 Tavrin，重新启动后再试一次。</translation>
    </message>
    <message>
        <source>Open Show Debug Window from the bell menu to check whether lessons were loaded.</source>
        <translation>从铃铛菜单打开“显示调试窗口”，检查课程是否已加载。</translation>
    </message>
    <message>
        <source>No Lessons Found</source>
        <translation>找不到课程</translation>
    </message>
    <message>
        <source>Confirm your lesson events are present in your calendars.</source>
        <translation>确认课程事件确实在您的日历中。</translation>
    </message>
    <message>
        <source>Confirm Settings lists your calendar and shows no error for it.</source>
        <translation>确认“设置”中列出了您的日历，且没有显示错误。</translation>
    </message>
    <message>
        <source>Use clear event titles containing the student name and platform where possible.</source>
        <translation>事件标题尽量清楚，包含学生姓名和平台。</translation>
    </message>
    <message>
        <source>No Sound</source>
        <translation>没有声音</translation>
    </message>
    <message>
        <source>Confirm Play sound is enabled in Settings.</source>
        <translation>确认已在“设置”中开启“播放提示音”。</translation>
    </message>
    <message>
        <source>Check your computer&apos;s volume and make sure it is not muted.</source>
        <translation>检查电脑音量，确保没有静音。</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>解答</translation>
    </message>
    <message>
        <source>Does Tavrin edit my calendar? No. It only reads upcoming lesson events.</source>
        <translation>Tavrin 会修改我的日历吗？不会。它只读取即将开始的课程事件。</translation>
    </message>
    <message>
        <source>Does it work with Teams, Zoom, Chrome, Firefox, and LingoAce? Yes. Banners are designed to appear above your work while you teach.</source>
        <translation>它能和 Teams、Zoom、Chrome、Firefox 以及 LingoAce 一起使用吗？可以。上课时横幅会显示在您的工作窗口之上。</translation>
    </message>
    <message>
        <source>Can I test it before a real lesson? Yes. Choose Test Notification from the bell menu.</source>
        <translation>能在正式上课前测试吗？可以。从铃铛菜单中选择“测试通知”。</translation>
    </message>
    <message>
        <source>Calendar workflow integration: calendar files, folders, subscriptions, GNOME Calendar and Evolution.</source>
        <translation>日历工作流集成：日历文件、文件夹、订阅、GNOME 日历和 Evolution。</translation>
    </message>
    <message>
        <source>Reliable tray lesson reminders and custom floating banners.</source>
        <translation>可靠的托盘课程提醒和自定义浮动横幅。</translation>
    </message>
    <message>
        <source>Built-in Help Centre, Quick Start, About window, and printable manual.</source>
        <translation>内置帮助中心、快速入门、关于窗口和可打印手册。</translation>
    </message>
    <message>
        <source>Tavrin is designed for online teachers.</source>
        <translation>Tavrin 专为在线教师设计。</translation>
    </message>
    <message>
        <source>For help, email %1. Visit %2 for updates.</source>
        <translation>如需帮助，请发送邮件至 %1。访问 %2 获取更新。</translation>
    </message>
    <message>
        <source>Use the Debug Window and this Help Centre when reporting a problem, and include the time and the lesson involved.</source>
        <translation>报告问题时，请借助调试窗口和本帮助中心，并注明发生的时间和相关课程。</translation>
    </message>
</context>
<context>
    <name>LinkOpening</name>
    <message>
        <source>xdg-open is not installed</source>
        <translation>未安装 xdg-open</translation>
    </message>
    <message>
        <source>xdg-open crashed</source>
        <translation>xdg-open 崩溃了</translation>
    </message>
    <message>
        <source>xdg-open did not accept the link</source>
        <translation>xdg-open 不接受此链接</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>no application opens it</source>
        <translation>没有可以打开它的应用</translation>
    </message>
    <message>
        <source>the application could not open it</source>
        <translation>应用无法打开它</translation>
    </message>
</context>
<context>
    <name>MeetingOpening</name>
    <message>
        <source>The app when installed</source>
        <translation>应用（已安装时）</translation>
    </message>
    <message>
        <source>The browser</source>
        <translation>浏览器</translation>
    </message>
</context>
<context>
    <name>NativeCalendarSourcePicker</name>
    <message>
        <source>Add Calendar File</source>
        <translation>添加日历文件</translation>
    </message>
    <message>
        <source>Calendar files (*.ics *.ical *.icalendar *.ifb);;All files (*)</source>
        <translation>日历文件 (*.ics *.ical *.icalendar *.ifb);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation>添加日历文件夹</translation>
    </message>
</context>
<context>
    <name>NotificationDurationOption</name>
    <message>
        <source>5 seconds</source>
        <translation>5 秒</translation>
    </message>
    <message>
        <source>10 seconds</source>
        <translation>10 秒</translation>
    </message>
</context>
<context>
    <name>NotificationPosition</name>
    <message>
        <source>Center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>顶部</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>底部</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>右下</translation>
    </message>
</context>
<context>
    <name>NotifyCommand</name>
    <message>
        <source>Tavrin could not open the meeting link</source>
        <translation>Tavrin 无法打开会议链接</translation>
    </message>
    <message>
        <source>Copy it into your browser: %1 (%2)</source>
        <translation>请复制到浏览器中打开：%1（%2）</translation>
    </message>
</context>
<context>
    <name>OpenFailureMessage</name>
    <message>
        <source>the log folder</source>
        <translation>日志文件夹</translation>
    </message>
    <message>
        <source>Could not open %1: %2.

%3
%4</source>
        <translation>无法打开%1：%2。

%3
%4</translation>
    </message>
    <message>
        <source>the meeting link</source>
        <translation>会议链接</translation>
    </message>
    <message>
        <source>It is copied: paste it into your browser.</source>
        <translation>已复制，请粘贴到浏览器中打开。</translation>
    </message>
    <message>
        <source>It is here:</source>
        <translation>位置：</translation>
    </message>
    <message>
        <source>Could Not Open</source>
        <translation>无法打开</translation>
    </message>
    <message>
        <source>the user manual</source>
        <translation>用户手册</translation>
    </message>
</context>
<context>
    <name>PortalGlobalShortcut</name>
    <message>
        <source>Join the next lesson</source>
        <translation>加入下一节课</translation>
    </message>
</context>
<context>
    <name>ProductConfiguration</name>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
</context>
<context>
    <name>ScheduleSelection</name>
    <message>
        <source>NEXT</source>
        <translation>下一节</translation>
    </message>
    <message>
        <source>IN PROGRESS</source>
        <translation>进行中</translation>
    </message>
    <message>
        <source>No lessons in your calendars today</source>
        <translation>今天日历中没有课程</translation>
    </message>
    <message>
        <source>Reading your calendars…</source>
        <translation>正在读取日历…</translation>
    </message>
    <message>
        <source>No calendar is connected yet</source>
        <translation>尚未连接日历</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>已结束</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>进行中</translation>
    </message>
    <message>
        <source>in %1h %2m</source>
        <translation>还有 %1 小时 %2 分钟</translation>
    </message>
    <message>
        <source>in %1s</source>
        <translation>还有 %1 秒</translation>
    </message>
    <message>
        <source>in %1m</source>
        <translation>还有 %1 分钟</translation>
    </message>
</context>
<context>
    <name>SetupStep</name>
    <message>
        <source>Welcome to Tavrin</source>
        <translation>欢迎使用 Tavrin</translation>
    </message>
    <message>
        <source>Tavrin watches your lesson calendar and gives you clear prompts to wrap up and join your next lesson on time.</source>
        <translation>Tavrin 关注您的课程日历，给出清晰的提示，帮您按时收尾并加入下一节课。</translation>
    </message>
    <message>
        <source>Connect Your Calendars</source>
        <translation>连接您的日历</translation>
    </message>
    <message>
        <source>Tavrin finds the calendars of GNOME Calendar and Evolution by itself. For any other calendar, add its file, folder or subscription address in Settings. Tavrin reads today&apos;s lesson times and titles. It never edits your calendar.</source>
        <translation>Tavrin 会自动找到 GNOME 日历和 Evolution 中的日历。其他日历请在“设置”中添加其文件、文件夹或订阅地址。Tavrin 读取今天课程的时间和标题，从不修改您的日历。</translation>
    </message>
    <message>
        <source>Check Your Notifications</source>
        <translation>检查通知</translation>
    </message>
    <message>
        <source>Use Test Notification from the tray icon. You should see a banner and hear a sound. If either is missing, use the Troubleshooting section in Help.</source>
        <translation>从托盘图标中选择“测试通知”。您应该能看到横幅并听到提示音。如果缺少其中任何一项，请查看帮助中的“故障排除”。</translation>
    </message>
    <message>
        <source>Choose Your Preferences</source>
        <translation>选择您的偏好</translation>
    </message>
    <message>
        <source>Open Settings from the tray icon to choose banner position, display time, and sound. The default centre position is designed to be hard to miss during a lesson.</source>
        <translation>从托盘图标打开“设置”，选择横幅位置、显示时长和提示音。默认的居中位置让您上课时不易错过提醒。</translation>
    </message>
    <message>
        <source>You Are Ready</source>
        <translation>一切就绪</translation>
    </message>
    <message>
        <source>Keep Tavrin running in your tray while you teach. It will guide you through the next transition so you can avoid late-start penalties.</source>
        <translation>上课时请让 Tavrin 在托盘中保持运行。它会引导您完成下一次课程衔接，避免因迟到开课而被处罚。</translation>
    </message>
</context>
<context>
    <name>SystemNotificationScheduler</name>
    <message>
        <source>Tavrin: prepare</source>
        <translation>Tavrin：准备上课</translation>
    </message>
    <message>
        <source>%1 starts in 4 minutes.</source>
        <translation>%1 的课 4 分钟后开始。</translation>
    </message>
    <message>
        <source>Tavrin: 1 minute</source>
        <translation>Tavrin：还有 1 分钟</translation>
    </message>
    <message>
        <source>%1 starts in 1 minute.</source>
        <translation>%1 的课 1 分钟后开始。</translation>
    </message>
    <message>
        <source>Tavrin: join now</source>
        <translation>Tavrin：立即加入</translation>
    </message>
    <message>
        <source>Join %1 now.</source>
        <translation>立即加入 %1 的课。</translation>
    </message>
    <message>
        <source>Tavrin: START NOW</source>
        <translation>Tavrin：立即开始</translation>
    </message>
    <message>
        <source>%1 starts in 20 seconds.</source>
        <translation>%1 的课 20 秒后开始。</translation>
    </message>
    <message>
        <source>Tavrin: finish up</source>
        <translation>Tavrin：收尾</translation>
    </message>
    <message>
        <source>Finish %1 now.</source>
        <translation>现在结束 %1 的课。</translation>
    </message>
</context>
<context>
    <name>TeachingPlatform</name>
    <message>
        <source>Online Lesson</source>
        <translation>在线课程</translation>
    </message>
</context>
<context>
    <name>TrayCommand</name>
    <message>
        <source>Quit Tavrin</source>
        <translation>退出 Tavrin</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>加入 %1 的课</translation>
    </message>
    <message>
        <source>Test Notification</source>
        <translation>测试通知</translation>
    </message>
    <message>
        <source>Quick Start</source>
        <translation>快速入门</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>用户手册</translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation>关于 Tavrin</translation>
    </message>
    <message>
        <source>Show Debug Window</source>
        <translation>显示调试窗口</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>tavrin::AboutView</name>
    <message>
        <source>Start on time.</source>
        <translation>准时开课。</translation>
    </message>
    <message>
        <source>A calm, reliable teaching assistant for finishing one lesson well and starting the next on time.</source>
        <translation>沉稳可靠的教学助手：上好这一节，准时开始下一节。</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>用户手册</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>联系支持</translation>
    </message>
    <message>
        <source>the mail link</source>
        <translation>邮件链接</translation>
    </message>
    <message>
        <source>Write to:</source>
        <translation>请发送邮件至：</translation>
    </message>
    <message>
        <source>the web site</source>
        <translation>网站</translation>
    </message>
    <message>
        <source>Its address is:</source>
        <translation>网址：</translation>
    </message>
</context>
<context>
    <name>tavrin::CalendarConnectionCard</name>
    <message>
        <source>GNOME Calendar / Evolution</source>
        <translation>GNOME 日历 / Evolution</translation>
    </message>
    <message>
        <source>Added in Tavrin</source>
        <translation>在 Tavrin 中添加</translation>
    </message>
    <message>
        <source>Add Calendar File…</source>
        <translation>添加日历文件…</translation>
    </message>
    <message>
        <source>Add Calendar Folder…</source>
        <translation>添加日历文件夹…</translation>
    </message>
    <message>
        <source>Add Subscription…</source>
        <translation>添加订阅…</translation>
    </message>
    <message>
        <source>Google Calendar</source>
        <translation>Google 日历</translation>
    </message>
    <message>
        <source>In Google Calendar&apos;s settings, open your calendar, find &quot;Integrate calendar&quot; and copy its secret address in iCal format. Add that address here as a subscription.</source>
        <translation>在 Google 日历的设置中打开您的日历，找到“集成日历”，复制“iCal 格式的私密地址”，再在这里将它添加为订阅。</translation>
    </message>
    <message>
        <source>Outlook</source>
        <translation>Outlook</translation>
    </message>
    <message>
        <source>Publish your calendar in Outlook&apos;s calendar settings (Shared calendars) and add the ICS link it gives here as a subscription.</source>
        <translation>在 Outlook 的日历设置（共享日历）中发布您的日历，再在这里将生成的 ICS 链接添加为订阅。</translation>
    </message>
    <message>
        <source>Reload Today&apos;s Lessons</source>
        <translation>重新加载今天的课程</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>订阅</translation>
    </message>
    <message>
        <source>Local calendar</source>
        <translation>本地日历</translation>
    </message>
    <message>
        <source>Online account calendar</source>
        <translation>在线账户日历</translation>
    </message>
    <message>
        <source>CalDAV calendar</source>
        <translation>CalDAV 日历</translation>
    </message>
    <message>
        <source>Not used for lessons</source>
        <translation>不用于课程</translation>
    </message>
    <message>
        <source>Not read yet</source>
        <translation>尚未读取</translation>
    </message>
    <message>
        <source>%1 · fetched %2</source>
        <translation>%1 · 获取于 %2</translation>
    </message>
    <message>
        <source>No calendar connected yet</source>
        <translation>尚未连接日历</translation>
    </message>
    <message>
        <source>Add a calendar file, a folder of calendar files or a subscription. Tavrin then reads today&apos;s lessons from it.</source>
        <translation>请添加日历文件、日历文件夹或订阅，Tavrin 会从中读取今天的课程。</translation>
    </message>
    <message>
        <source>Use for lessons</source>
        <translation>用于课程</translation>
    </message>
    <message>
        <source>Use %1 for lessons</source>
        <translation>将 %1 用于课程</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>移除 %1</translation>
    </message>
</context>
<context>
    <name>tavrin::CalendarInvitation</name>
    <message>
        <source>Connect a calendar</source>
        <translation>连接日历</translation>
    </message>
    <message>
        <source>Tavrin shows the lessons of your calendars here.</source>
        <translation>Tavrin 会在这里显示日历中的课程。</translation>
    </message>
    <message>
        <source>Open Calendar Settings</source>
        <translation>打开日历设置</translation>
    </message>
</context>
<context>
    <name>tavrin::DebugWindowView</name>
    <message>
        <source>Tavrin Debug</source>
        <translation>Tavrin 调试</translation>
    </message>
    <message>
        <source>Backup notifications</source>
        <translation>备用通知</translation>
    </message>
    <message>
        <source>Backup notifications:</source>
        <translation>备用通知：</translation>
    </message>
    <message>
        <source>Latest log lines</source>
        <translation>最新日志</translation>
    </message>
    <message>
        <source>Open Log Folder</source>
        <translation>打开日志文件夹</translation>
    </message>
    <message>
        <source>Copy Diagnostics</source>
        <translation>复制诊断信息</translation>
    </message>
    <message>
        <source>Copy the state above and the last %1 log lines</source>
        <translation>复制上方状态和最近 %1 行日志</translation>
    </message>
    <message>
        <source>None scheduled</source>
        <translation>无待发送通知</translation>
    </message>
</context>
<context>
    <name>tavrin::FirstRunSetupView</name>
    <message>
        <source>Back</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>tavrin::FloatingBannerCloseButton</name>
    <message>
        <source>Close reminder</source>
        <translation>关闭提醒</translation>
    </message>
</context>
<context>
    <name>tavrin::FloatingBannerJoinButton</name>
    <message>
        <source>Copy link</source>
        <translation>复制链接</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
</context>
<context>
    <name>tavrin::FloatingBannerPresenter</name>
    <message>
        <source>Tavrin reminder</source>
        <translation>Tavrin 提醒</translation>
    </message>
</context>
<context>
    <name>tavrin::FloatingBannerView</name>
    <message>
        <source>Could not open the link. It is copied: %1</source>
        <translation>无法打开链接，已复制：%1</translation>
    </message>
</context>
<context>
    <name>tavrin::HelpCenterView</name>
    <message>
        <source>Tavrin Help</source>
        <translation>Tavrin 帮助</translation>
    </message>
    <message>
        <source>Search help</source>
        <translation>搜索帮助</translation>
    </message>
    <message>
        <source>Help topics</source>
        <translation>帮助主题</translation>
    </message>
    <message>
        <source>Open PDF Manual</source>
        <translation>打开 PDF 手册</translation>
    </message>
    <message>
        <source>Open the printable Tavrin User Manual</source>
        <translation>打开可打印的 Tavrin 用户手册</translation>
    </message>
    <message>
        <source>No help topic matches “%1”.</source>
        <translation>没有与“%1”匹配的帮助主题。</translation>
    </message>
    <message>
        <source>No matching help topic</source>
        <translation>没有匹配的帮助主题</translation>
    </message>
</context>
<context>
    <name>tavrin::JoiningCard</name>
    <message>
        <source>Open meetings in</source>
        <translation>会议打开方式</translation>
    </message>
    <message>
        <source>Join the next lesson</source>
        <translation>加入下一节课</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Keys that join the next lesson from anywhere, written like Ctrl+Alt+J; empty for none.</source>
        <translation>在任何地方按下即可加入下一节课的快捷键，写法如 Ctrl+Alt+J；留空表示不使用。</translation>
    </message>
    <message>
        <source>Zoom and Microsoft Teams meetings open in their app where it is installed; every other meeting opens in the browser.</source>
        <translation>已安装 Zoom 和 Microsoft Teams 应用时，其会议在应用中打开；其他会议都在浏览器中打开。</translation>
    </message>
    <message>
        <source>Keep reminding me until I join</source>
        <translation>加入前持续提醒</translation>
    </message>
    <message>
        <source>The start-now reminder stays until you press Join or close it, and comes back each minute of the lesson&apos;s first five.</source>
        <translation>“立即开始”提醒会一直显示，直到您点击“加入”或关闭它；在课程开始后的前五分钟内每分钟再次出现。</translation>
    </message>
    <message>
        <source>Not a key combination: write it like Ctrl+Alt+J.</source>
        <translation>这不是组合键：请按 Ctrl+Alt+J 的格式填写。</translation>
    </message>
    <message>
        <source>These keys do nothing here: %1.</source>
        <translation>这组按键在此无效：%1。</translation>
    </message>
</context>
<context>
    <name>tavrin::LessonMonitor</name>
    <message>
        <source>Notification system check</source>
        <translation>通知系统检查</translation>
    </message>
    <message>
        <source>Wrap up</source>
        <translation>收尾</translation>
    </message>
    <message>
        <source>Prepare</source>
        <translation>准备</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 分钟</translation>
    </message>
    <message>
        <source>Join now</source>
        <translation>立即加入</translation>
    </message>
    <message>
        <source>Start now</source>
        <translation>立即开始</translation>
    </message>
    <message>
        <source>Could not load today&apos;s lessons.</source>
        <translation>无法加载今天的课程。</translation>
    </message>
    <message>
        <source>Could not load today&apos;s lessons. Add a calendar in Settings.</source>
        <translation>无法加载今天的课程。请在“设置”中添加日历。</translation>
    </message>
</context>
<context>
    <name>tavrin::LessonScheduleRow</name>
    <message>
        <source>Join</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Joined</source>
        <translation>已加入</translation>
    </message>
    <message>
        <source>Join again</source>
        <translation>再次加入</translation>
    </message>
</context>
<context>
    <name>tavrin::ScheduleStatusView</name>
    <message>
        <source>Today’s schedule</source>
        <translation>今日课表</translation>
    </message>
    <message>
        <source>Schedule view</source>
        <translation>课表视图</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>精简</translation>
    </message>
    <message>
        <source>All today</source>
        <translation>今天全部</translation>
    </message>
    <message>
        <source>Today’s lessons</source>
        <translation>今天的课程</translation>
    </message>
</context>
<context>
    <name>tavrin::SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Calendar Connection</source>
        <translation>日历连接</translation>
    </message>
    <message>
        <source>Joining Lessons</source>
        <translation>加入课程</translation>
    </message>
    <message>
        <source>Choose how Tavrin follows your teaching day.</source>
        <translation>设置 Tavrin 如何跟随您的教学日程。</translation>
    </message>
    <message>
        <source>Manual Lesson Entry</source>
        <translation>手动添加课程</translation>
    </message>
    <message>
        <source>Use this if a lesson is not in your calendar. Manual lessons use the same working Tavrin reminders.</source>
        <translation>课程不在日历中时，可在此手动添加。手动课程同样会收到 Tavrin 的提醒。</translation>
    </message>
    <message>
        <source>Student name</source>
        <translation>学生姓名</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>平台</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Meeting link (optional)</source>
        <translation>会议链接（可选）</translation>
    </message>
    <message>
        <source>Meeting link</source>
        <translation>会议链接</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cancel editing</source>
        <translation>取消编辑</translation>
    </message>
    <message>
        <source>Manual lesson status</source>
        <translation>手动课程状态</translation>
    </message>
    <message>
        <source>Reminders &amp; Display</source>
        <translation>提醒与显示</translation>
    </message>
    <message>
        <source>Play sound with reminders</source>
        <translation>提醒时播放提示音</translation>
    </message>
    <message>
        <source>Start Tavrin when I log in</source>
        <translation>登录时启动 Tavrin</translation>
    </message>
    <message>
        <source>Popup Position</source>
        <translation>弹窗位置</translation>
    </message>
    <message>
        <source>Notification Duration</source>
        <translation>通知显示时长</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Your pop-up timings are already set to guide you through each lesson changeover.</source>
        <translation>弹窗时间已设置好，会引导您顺利完成每次课程衔接。</translation>
    </message>
    <message>
        <source>Open Quick Start</source>
        <translation>打开快速入门</translation>
    </message>
    <message>
        <source>Open User Manual</source>
        <translation>打开用户手册</translation>
    </message>
    <message>
        <source>Enter an https:// or http:// link</source>
        <translation>请输入 https:// 或 http:// 链接</translation>
    </message>
    <message>
        <source>Changed %1, %2</source>
        <translation>已修改 %1，%2</translation>
    </message>
    <message>
        <source>Added %1, %2</source>
        <translation>已添加 %1，%2</translation>
    </message>
    <message>
        <source>Editing %1, %2</source>
        <translation>正在编辑 %1，%2</translation>
    </message>
    <message>
        <source>Removed %1, %2</source>
        <translation>已移除 %1，%2</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>保存更改</translation>
    </message>
    <message>
        <source>Add Manual Lesson</source>
        <translation>添加手动课程</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>%1 %2 · %3 · %4</source>
        <translation>%1 %2 · %3 · %4</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>移除 %1</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>编辑 %1</translation>
    </message>
</context>
<context>
    <name>tavrin::SetupPageIndicator</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>第 %1 页，共 %2 页</translation>
    </message>
</context>
<context>
    <name>tavrin::SubscriptionDialog</name>
    <message>
        <source>Add Subscription</source>
        <translation>添加订阅</translation>
    </message>
    <message>
        <source>Subscription address</source>
        <translation>订阅地址</translation>
    </message>
    <message>
        <source>This is not a calendar subscription address. Enter an address that starts with https:// or webcal://.</source>
        <translation>这不是日历订阅地址。请输入以 https:// 或 webcal:// 开头的地址。</translation>
    </message>
    <message>
        <source>This address names no server. Copy the whole address of the calendar, including the server name.</source>
        <translation>此地址缺少服务器名称。请复制完整的日历地址，包括服务器名称。</translation>
    </message>
</context>
<context>
    <name>tavrin::TrayIcon</name>
    <message>
        <source>Open Tavrin</source>
        <translation>打开 Tavrin</translation>
    </message>
</context>
</TS>
