#!/usr/bin/env python3
"""Checks how the source folders lean on each other: no two folders include each other,
directly or round a loop, and core/ and ports/ include nothing above them.

Usage: tools/check_folders.py [REPO]   (exit 1 with the faults listed)
"""
import os
import re
import sys

SOURCE_FOLDERS = ['core', 'ports', 'platform', 'forms', 'mainwindow', 'zones', 'daylight',
                  'timesync', 'alarm', 'prefs', 'help', 'about']
# What each bottom folder may include of the program's own.
MAY_INCLUDE = {'ports': set(), 'core': {'ports'}}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.M)


def folder_graph(repo):
    graph = {f: {} for f in SOURCE_FOLDERS}
    for folder in SOURCE_FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(repo, folder)):
            for name in files:
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding='utf-8') as f:
                    for target in INCLUDE.findall(f.read()):
                        if target != folder and target in graph:
                            graph[folder].setdefault(target, os.path.relpath(path, repo))
    return graph


def cycles(graph):
    found, state = [], {}

    def visit(node, path):
        state[node] = 'open'
        for nxt in sorted(graph[node]):
            if state.get(nxt) == 'open':
                found.append(path[path.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt, path + [nxt])
        state[node] = 'done'

    for node in SOURCE_FOLDERS:
        if node not in state:
            visit(node, [node])
    return found


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))
    graph = folder_graph(repo)
    faults = []
    for loop in cycles(graph):
        steps = ', '.join('%s -> %s (%s)' % (a, b, graph[a][b]) for a, b in zip(loop, loop[1:]))
        faults.append('folders include each other: ' + steps)
    for folder, allowed in MAY_INCLUDE.items():
        for target, where in sorted(graph[folder].items()):
            if target not in allowed:
                faults.append('%s/ must not include %s/ (%s)' % (folder, target, where))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
