#!/usr/bin/env bash
# Checks the commit messages since the project took up its message habits: a subject of at most 72
# characters, and for every commit but a merge a body (the why) after a blank line. Fails listing
# the commits that break a rule. Commits from before the habits are not judged.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
# The last commit written before the habits.
since=a8b4a1b282e18d50361de975cd9998e10bb95cd0

git rev-parse --is-inside-work-tree >/dev/null 2>&1 || {
    echo "commit-check.sh: not a git checkout, nothing to check"
    exit 0
}
git cat-file -e "$since^{commit}" 2>/dev/null || {
    echo "commit-check.sh: history before $since is not here (shallow clone?), nothing to check"
    exit 0
}

bad=0
checked=0
while IFS= read -r commit; do
    checked=$((checked + 1))
    subject=$(git log -1 --format=%s "$commit")
    parents=$(git log -1 --format=%p "$commit" | wc -w)
    if [ "${#subject}" -gt 72 ]; then
        echo "commit-check.sh: ${commit:0:7}: subject of ${#subject} characters (at most 72): $subject" >&2
        bad=$((bad + 1))
    fi
    if [ "$parents" -lt 2 ] && [ -z "$(git log -1 --format=%b "$commit" | tr -d '[:space:]')" ]; then
        echo "commit-check.sh: ${commit:0:7}: no body saying why: $subject" >&2
        bad=$((bad + 1))
    fi
done < <(git rev-list "$since..HEAD")

if [ "$bad" -gt 0 ]; then
    echo "commit-check.sh: $bad problem(s) in $checked commit(s)" >&2
    exit 1
fi
echo "commit-check.sh: $checked commit(s) since ${since:0:7} have short subjects and bodies"
