#!/usr/bin/env python3
"""The frame cost of the house banner: the menu drawn by the GL renderer (headless --render under
a virtual display, a 720x1280 picture) with the banner shown and hidden (`ads banner on|off`; the
zone stays reserved, so only the banner's own drawing differs), timed by the wall clock around
`frames N`, in turns.

    xvfb-run -a -s '-screen 0 1600x1600x24' scripts/ads-frame-cost.py build/release/popboard [FRAMES [RUNS]]

Prints one JSON line: the median milliseconds a frame with and without the banner, and their ratio.
"""
import json
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    binary = sys.argv[1]
    frames = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    p = subprocess.Popen([binary, "--headless", "--render", "--size", "720x1280", "--seed", "3", "--now", "2026-12-22T10:00:00",
                          "--data-dir", tempfile.mkdtemp(prefix="popboard-banner-cost-")],
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(line):
        p.stdin.write(line + "\n")
        p.stdin.flush()
        return json.loads(p.stdout.readline())

    def state():
        return send("state")

    def timed():
        start = time.perf_counter()
        send("frames %d" % frames)
        return (time.perf_counter() - start) * 1000.0 / frames

    send("frames 30")
    send("tap PolicyView/okButton")
    send("wait 3")
    for _ in range(40):
        if "ScreenWin" in state()["screens"]:
            break
        for b in send("bubbles")["bubbles"]:
            if b["face"] == "up" and b["canPop"] and b["onCanvas"]:
                send("press %d" % b["index"])
        send("wait 0.5")
    send("wait 2.5")
    send("tap ScreenWin/nextLevelButton")
    send("wait 6")
    if state()["ads"]["network"]["showing"]:
        send("wait 3.1")
        send("ads close")
    send("wait 3")
    if not state()["ads"]["network"]["banner"]["id"]:
        sys.exit("ads-frame-cost: no banner on the menu")
    with_banner, without = [], []
    for _ in range(runs):
        if not send("ads banner on").get("ok"):
            sys.exit("ads-frame-cost: this popboard cannot hide its banner (ads banner)")
        send("frames 10")
        with_banner.append(timed())
        send("ads banner off")
        send("frames 10")
        without.append(timed())
    send("quit")
    a, b = statistics.median(with_banner), statistics.median(without)
    print(json.dumps({"frames": frames, "runs": runs, "withBannerMs": round(a, 3), "withoutBannerMs": round(b, 3), "ratio": round(a / b, 3)}))


if __name__ == "__main__":
    main()
