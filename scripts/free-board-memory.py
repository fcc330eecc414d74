#!/usr/bin/env python3
"""Resident memory of a rendered console run on a Free board, summed by mapping.

    scripts/free-board-memory.py [GAME] [--size WxH] [--seconds S]

Prepares a data folder with `popboard --headless --bot 3` (past the first levels and the consent
window), starts `popboard --headless --render --size WxH` under xvfb-run (LP_NUM_THREADS=2 unless
set), taps through the menu to the first Free board, presses a bubble every two seconds of game
time for S seconds (default 60), then prints one JSON line: VmRSS, VmHWM, the samples taken every
ten seconds on the board, and the resident KiB of the largest mappings (/proc/PID/smaps).
GAME defaults to build/release/popboard.
"""
import argparse
import collections
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game", nargs="?", default=os.path.join(ROOT, "build/release/popboard"))
    parser.add_argument("--size", default="720x1280")
    parser.add_argument("--seconds", type=int, default=60)
    args = parser.parse_args()
    os.environ.setdefault("LP_NUM_THREADS", "2")
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([args.game, "--headless", "--bot", "3", "--data-dir", data], check=True, stdout=subprocess.DEVNULL)
        game = subprocess.Popen(["xvfb-run", "-a", "-s", "-screen 0 1600x1600x24", args.game, "--headless", "--render",
                                 "--size", args.size, "--data-dir", data],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

        def send(command):
            game.stdin.write(command + "\n")
            game.stdin.flush()
            while True:
                line = game.stdout.readline()
                if not line:
                    sys.exit("free-board-memory: the game ended early")
                if line.startswith("{"):
                    return json.loads(line)

        def game_pid():
            for entry in os.listdir("/proc"):
                try:
                    if entry.isdigit() and open(f"/proc/{entry}/comm").read().strip() == "popboard" \
                            and data in open(f"/proc/{entry}/cmdline").read():
                        return entry
                except OSError:
                    pass
            sys.exit("free-board-memory: the game's process is not found")

        def status(pid, field):
            return int(re.search(field + r":\s+(\d+)", open(f"/proc/{pid}/status").read()).group(1))

        # The loading screen's interstitial, a new day's quests and the menu come in their own time.
        send("wait 4")
        for _ in range(80):
            send("ads close")
            send("tap PopupDailyQuest/closeButton")
            send("tap ScreenMenu/openFreeModeButton")
            if send("tap ScreenSelectFree/selectButton").get("ok"):
                break
            send("wait 0.5")
        else:
            sys.exit("free-board-memory: the Free selection never opened")
        send("wait 2.5")
        pid = game_pid()
        samples = [status(pid, "VmRSS")]
        for i in range(args.seconds // 2):
            send(f"press {(i * 7) % 50}")
            send("wait 2")
            if i % 5 == 4:
                samples.append(status(pid, "VmRSS"))
        screens = send("state").get("screens")
        mappings = collections.Counter()
        name = None
        for line in open(f"/proc/{pid}/smaps"):
            header = re.match(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$", line)
            if header:
                path = header.group(1).strip() or "[anon]"
                name = os.path.basename(path) if path.startswith("/") else path
            elif line.startswith("Rss:"):
                mappings[name] += int(line.split()[1])
        print(json.dumps({"size": args.size, "screens": screens, "vmRssKiB": status(pid, "VmRSS"),
                          "vmHwmKiB": status(pid, "VmHWM"), "rssEvery10sKiB": samples,
                          "largestKiB": dict(mappings.most_common(6))}))
        send("quit")
        game.wait()


if __name__ == "__main__":
    main()
