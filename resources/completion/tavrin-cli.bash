# bash completion for tavrin-cli

_tavrin_cli() {
    local cur prev command
    _init_completion || return

    local commands="lessons action plan calendars notify banner panel window"
    local sources="--calendar --lessons --no-manual"
    command=${words[1]}

    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    case $prev in
        --calendar)
            _filedir -d
            _filedir ics
            return
            ;;
        --lessons)
            _filedir json
            return
            ;;
        --png|--tray-png)
            _filedir png
            return
            ;;
        --state)
            COMPREPLY=($(compgen -W "scheduled wrapUp prepare oneMinuteWarning joinPlatform startNow teaching feedback completed" -- "$cur"))
            return
            ;;
        --platform)
            COMPREPLY=($(compgen -W "'Online Lesson' LingoAce 'Microsoft Teams' Zoom 'Google Meet'" -- "$cur"))
            return
            ;;
        --topic)
            COMPREPLY=($(compgen -W "welcome installation quickStart notifications settings troubleshooting faq versionHistory contact" -- "$cur"))
            return
            ;;
        --date | --at | --identifier | --title | --body | --category | --student | --next-student | --priority | --show | --step | --search | --starts-in | --join-url | --size)
            return
            ;;
    esac

    local options
    case $command in
        lessons) options="$sources --date --explain --json" ;;
        action) options="$sources --at --json" ;;
        plan) options="$sources --date --json" ;;
        calendars) options="$sources --date --json" ;;
        notify) options="--identifier --title --body --category --join-url" ;;
        banner) options="--state --test-alert --student --next-student --platform --priority --starts-in --join-url --png --json --show" ;;
        panel) options="$sources --at --all --dark --json --png --tray-png" ;;
        window)
            if [[ $cword -eq 2 ]]; then
                COMPREPLY=($(compgen -W "settings setup help about debug" -- "$cur"))
                return
            fi
            options="$sources --png --size --dark --step --topic --search --json"
            ;;
        *) return ;;
    esac
    COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
} &&
    complete -F _tavrin_cli tavrin-cli
