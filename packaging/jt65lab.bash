# SPDX-License-Identifier: MIT
# Bash completion of jt65lab. The commands and each command's options are read from the
# program's own help, so that they follow it.

# The commands the general help lists.
_jt65lab_commands() {
    "$1" help 2>/dev/null | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z]*\) .*/\1/p'
}

# The options a command's help names, leaving out those of the other commands it quotes
# ('jt65lab simulate --shard K/N --json' in the help of merge).
_jt65lab_options() {
    "$1" help "$2" 2>/dev/null | sed "s/'jt65lab [^']*'//g" |
        grep -oE -- '(^|[^-[:alnum:]])--?[a-z][-a-z0-9]*' | sed 's/^[^-]*//' | sort -u
}

# Offers those of the words in $1 that begin with $2.
_jt65lab_words() {
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$2")
}

_jt65lab_files() {
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

_jt65lab() {
    local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]} command=${COMP_WORDS[1]} line=" ${COMP_WORDS[*]} "
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        _jt65lab_words "$(_jt65lab_commands "$program") --help --version" "$cur"
        return
    fi
    case $prev in
        --plot | --output)
            _jt65lab_files "$cur"
            return
            ;;
        --fading)
            _jt65lab_words rayleigh "$cur"
            return
            ;;
        --decoder)
            _jt65lab_words 'hard erasures: sweep soft: quick:' "$cur"
            [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *: ]] && compopt -o nospace 2>/dev/null
            return
            ;;
    esac
    if [[ $command == help ]]; then
        ((COMP_CWORD == 2)) && _jt65lab_words "$(_jt65lab_commands "$program")" "$cur"
    elif [[ $cur == -* ]]; then
        _jt65lab_words "$(_jt65lab_options "$program" "$command")" "$cur"
    elif [[ $command == merge || ($command == decode && $line == *" --spectrum "*) ]]; then
        _jt65lab_files "$cur"
    fi
}
complete -F _jt65lab jt65lab
