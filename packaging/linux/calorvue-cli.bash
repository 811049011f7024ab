# bash completion for calorvue-cli: commands, their options and the files
# they take.

_calorvue_cli() {
    local cur prev words cword
    _init_completion || return

    local befehle="info convert log ports repair export stats plot help"
    # The command: the first word after the global options.
    local i befehl="" nach=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --workdir) ((i++)) ;;
            -*) ;;
            *) befehl=${words[i]}; nach=$((cword - i)); break ;;
        esac
    done

    case $prev in
        --workdir) _filedir -d; return ;;
        --seconds) return ;;
        --format) COMPREPLY=($(compgen -W "csv lines" -- "$cur")); return ;;
        --language) COMPREPLY=($(compgen -W "0 1 2 3 4" -- "$cur")); return ;;
        --from | --to | --above | --comment) return ;;
        --mqtt | --station | --mqtt-queue | --serve | --serve-threshold | --sparkplug | --group | --node | --primary-host) return ;;
        --qos) COMPREPLY=($(compgen -W "0 1" -- "$cur")); return ;;
        --mqtt-ca | --mqtt-password-file | --serve-token-file) _filedir; return ;;
        --size) COMPREPLY=($(compgen -W "1200x800 1920x1080 2400x1600" -- "$cur")); return ;;
    esac

    if [[ -z $befehl ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--workdir --help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$befehle" -- "$cur"))
        fi
        return
    fi

    case $befehl in
        info | repair)
            ((nach == 1)) && _filedir '@(q12|Q12)' ;;
        convert)
            case $nach in
                1) _filedir '@(q10|Q10)' ;;
                2) _filedir '@(q12|Q12)' ;;
            esac ;;
        log)
            COMPREPLY=($(compgen -W "--seconds --quiet --reconnect --overwrite --format --interval --port --address --baud --save --mqtt --station --qos --mqtt-ca --mqtt-password-file --mqtt-queue --sparkplug --group --node --primary-host --serve --serve-token-file --serve-threshold" -- "$cur")) ;;
        export)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--language --csv" -- "$cur"))
            elif ((nach == 1)); then
                _filedir '@(q12|Q12)'
            else
                _filedir
            fi ;;
        stats)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--from --to --above --csv" -- "$cur"))
            elif ((nach == 1)); then
                _filedir '@(q12|Q12)'
            fi ;;
        plot)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--from --to --size --comment" -- "$cur"))
            elif ((nach == 1)); then
                _filedir '@(q12|Q12)'
            else
                _filedir '@(svg|pdf|png)'
            fi ;;
    esac
}
complete -F _calorvue_cli calorvue-cli
