#!/usr/bin/env python3
"""Draws PopBoard's include graph and checks its rules.

Reads every quoted #include in engine/, platform/, game/ and app/ and counts the edges between the
layers and between the folders inside game/ (game/modes/<mode> and game/ui/screens/<group> each
count as a folder of their own). It fails (exit 1, one line per offending include) on:
  - an upward include: engine -> platform/game/app, platform -> game/app, game -> app;
  - game or platform including an engine backend (engine/backend/...): only app picks backends;
  - an include from one mode's folders into another's: modes/classic, modes/arcade, modes/battle
    and their screens in ui/screens/<mode> keep to themselves (save modes/battle including the
    arcade board's files in modes/arcade, the board Battle races on, and ui/screens/battle
    including the Classic win screen, which the battle's win screen is with a template of its own,
    and ui/screens/arcade including it too: the arcade win screen builds on it);
  - the shared folders (modes/shared, board, the screens shared by every mode at ui/screens/ and
    the home screens at ui/screens/home) including a mode's folder.

  scripts/include-graph.py            the summary and the check
  scripts/include-graph.py --markdown the summary as Markdown tables (for docs/)
"""
import os
import re
import sys
from collections import Counter

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LAYERS = ["engine", "platform", "game", "app"]
MODES = ["classic", "arcade", "battle"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def Layer(path):
    top = path.split("/", 1)[0]
    return top if top in LAYERS else None


def GameFolder(path):
    """The folder of a game/ file as the graph counts it, e.g. "modes/classic", "ui/screens/home"."""
    parts = path.split("/")[1:-1]
    if parts[:2] == ["ui", "screens"]:
        return "/".join(parts[:3]) if len(parts) > 2 else "ui/screens"
    if parts[:1] in (["modes"], ["ui"]) and len(parts) > 1:
        return "/".join(parts[:2])
    return parts[0] if parts else "."


def Mode(folder):
    """The mode a game/ folder belongs to, or None for the folders every mode shares."""
    last = folder.split("/")[-1]
    return last if folder.startswith(("modes/", "ui/screens/")) and last in MODES else None


SHARED = {"modes/shared", "board", "ui/screens", "ui/screens/home"}
# Battle races on the arcade board: modes/battle may include the board's files in modes/arcade.
BATTLE_USES_ARCADE_BOARD = {"ArcadeBoardBuilder", "ArcadeBoardLook", "ArcadeSounds", "BubbleArcadeItem", "ColorData", "FidgetArcadeInfoConfig",
                            "FidgetArcadeModel", "FidgetData"}

# The battle's win screen is the Classic one (ScreenWinBattleMode derives from ScreenWin).
BATTLE_USES_CLASSIC_WIN_SCREEN = {"ScreenWin", "BonusPanelInfo"}


def Sources():
    for layer in LAYERS:
        for folder, _, files in os.walk(os.path.join(ROOT, layer)):
            for name in files:
                if name.endswith((".h", ".cpp")):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, ROOT).replace(os.sep, "/"), full


def Edges():
    for path, full in Sources():
        with open(full, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if match and Layer(match.group(1)):
                    yield path, number, match.group(1)


def Problem(source, target):
    fromLayer, toLayer = Layer(source), Layer(target)
    if LAYERS.index(toLayer) > LAYERS.index(fromLayer):
        return "upward include (%s -> %s)" % (fromLayer, toLayer)
    if fromLayer in ("game", "platform") and target.startswith("engine/backend/"):
        return "%s includes an engine backend; only app picks backends" % fromLayer
    if fromLayer == "game" and toLayer == "game":
        fromFolder, toFolder = GameFolder(source), GameFolder(target)
        fromMode, toMode = Mode(fromFolder), Mode(toFolder)
        boardFile = os.path.splitext(os.path.basename(target))[0]
        if fromFolder == "modes/battle" and toFolder == "modes/arcade" and boardFile in BATTLE_USES_ARCADE_BOARD:
            return None
        if fromFolder == "ui/screens/battle" and toFolder == "ui/screens/classic" and boardFile in BATTLE_USES_CLASSIC_WIN_SCREEN:
            return None
        # The arcade win screen is the Classic one with a new-record panel (it derives from ScreenWin).
        if fromFolder == "ui/screens/arcade" and toFolder == "ui/screens/classic" and boardFile in BATTLE_USES_CLASSIC_WIN_SCREEN:
            return None
        if fromMode and toMode and fromMode != toMode:
            return "one mode's folder includes another's (%s -> %s)" % (fromFolder, toFolder)
        if fromFolder in SHARED and toMode:
            return "a folder every mode shares includes a mode's folder (%s -> %s)" % (fromFolder, toFolder)
    return None


def Table(title, counts, markdown):
    lines = []
    if markdown:
        lines += ["| %s | includes | count |" % title, "|---|---|---:|"]
        lines += ["| %s | %s | %d |" % (a, b, n) for (a, b), n in sorted(counts.items())]
    else:
        lines.append(title + ":")
        lines += ["  %-18s -> %-18s %4d" % (a, b, n) for (a, b), n in sorted(counts.items())]
    return "\n".join(lines)


def main():
    markdown = "--markdown" in sys.argv[1:]
    layers, folders, problems = Counter(), Counter(), []
    for source, number, target in Edges():
        fromLayer, toLayer = Layer(source), Layer(target)
        if fromLayer != toLayer:
            layers[(fromLayer, toLayer)] += 1
        elif fromLayer == "game" and GameFolder(source) != GameFolder(target):
            folders[(GameFolder(source), GameFolder(target))] += 1
        why = Problem(source, target)
        if why:
            problems.append("%s:%d: includes %s: %s" % (source, number, target, why))
    print(Table("layer", layers, markdown))
    print()
    print(Table("game/ folder", folders, markdown))
    print()
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print("include graph: %d include(s) break the layering rules (see scripts/include-graph.py)" % len(problems), file=sys.stderr)
        return 1
    print("include graph: no upward include, no backend include outside app, no include between modes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
