#!/usr/bin/env python3
"""Kills veltrano-cli replays at random moments and checks what the next start finds.

Every trial starts from a copy of one data folder that holds a large database, replays a
chunk of new hands into it and is killed (SIGKILL) after a random delay; the replay prints a
line for every hand as soon as it is counted. The next start (`stats Hero`, which finishes an
interrupted save and replays the journal of the hands counted since the last save) must find
one consistent set: the user's Games counter in players.dat, the ids in games.dat and the points
of the user's profit series in playerplot.dat all tell the same number of hands, and that
number holds every hand the killed run printed, and at most one more (the hand being counted
when it was killed). Then the same chunk is replayed to the end, and any hand counted a second
time shows as a Games counter above the number of distinct ids.

    scripts/kill-campaign.py --cli build/dev/src/cli/veltrano-cli --trials 300
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import tempfile
import time

TITLE = "Table Sydney - $2/$4 Texas Hold'em - Good Luck Hero!"
FIXTURE = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "history", "party.txt")


def hand_templates():
    with open(FIXTURE, "rb") as f:
        text = f.read().decode("latin-1")
    starts = [m.start() for m in re.finditer(r"Dealer: Game #", text)]
    return [text[a:b] for a, b in zip(starts, starts[1:])]


def dealer_text(first, count):
    """Hands first..first+count-1 of the fixture's hands in turn, each block of three with its
    own three opponents, and the start line of one more hand that finishes the last."""
    templates = hand_templates()
    out = []
    for i in range(first, first + count + 1):
        hand = templates[i % len(templates)]
        block = i // len(templates)
        hand = re.sub(r"\b(Ann|Bob|Cid)\b", lambda m: f"{m.group(1)}{block}", hand)
        hand = re.sub(r"Game #\d{9}", f"Game #{300000000 + i}", hand, count=1)
        out.append(hand if i < first + count else hand.splitlines(True)[0])
    return "".join(out)


def grid(path):
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    lines = [line.rstrip(b"\r") for line in lines]
    columns, rows = int(lines[0]), int(lines[1])
    body = lines[2:]
    return lambda c, r: body[c * rows + r].decode("latin-1")


def counts(folder):
    """(user's Games, game ids, distinct ids, user's profit points) of the folder's set."""
    cell = grid(os.path.join(folder, "players.dat"))
    games = float(cell(3, 1) or 0)
    with open(os.path.join(folder, "games.dat"), "rb") as f:
        # The dealer text's ids; the hand keys beside them ("#" and a site letter) are left out.
        ids = [line for line in f.read().split(b"\r\n")[:-1] if not line.startswith(b"#")]
    series = grid(os.path.join(folder, "playerplot.dat"))(0, 1)
    points = max(series.count(" ") - 2, 0)
    return games, len(ids), len(set(ids)), points


def run(cli, folder, *args, timeout=None):
    return subprocess.run([cli, "--data-dir", folder, *args], capture_output=True, text=True,
                          timeout=timeout)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--trials", type=int, default=300)
    parser.add_argument("--baseline-hands", type=int, default=6000)
    parser.add_argument("--chunk-hands", type=int, default=60)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--window", default="0:1",
                        help="FROM:TO, the part of an undisturbed run's time in which kills land "
                             "(0.7:1.05 aims at the save at the end)")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    window = [float(x) for x in args.window.split(":")]
    cli = os.path.abspath(args.cli)

    work = tempfile.mkdtemp(prefix="veltrano-kill-")
    base = os.path.join(work, "base")
    os.mkdir(base)
    base_text = os.path.join(work, "base.txt")
    chunk_text = os.path.join(work, "chunk.txt")
    with open(base_text, "w", encoding="latin-1", newline="") as f:
        f.write(dealer_text(0, args.baseline_hands))
    with open(chunk_text, "w", encoding="latin-1", newline="") as f:
        f.write(dealer_text(args.baseline_hands, args.chunk_hands))
    done = run(cli, base, "replay", "--room", "party", "--title", TITLE, base_text)
    assert done.returncode == 0, done.stderr
    expected_total = args.baseline_hands + args.chunk_hands

    # How long one undisturbed run takes, and that it ends consistent.
    folder = os.path.join(work, "trial")
    shutil.copytree(base, folder)
    started = time.monotonic()
    done = run(cli, folder, "replay", "--room", "party", "--title", TITLE, chunk_text)
    span = time.monotonic() - started
    assert done.returncode == 0, done.stderr
    g, ids, distinct, points = counts(folder)
    assert g == ids == distinct == points == expected_total, (g, ids, distinct, points)
    shutil.rmtree(folder)

    kills = mixed = doubled = doubled_hands = moved_aside = start_failures = 0
    lost = lost_hands = beyond = printed_total = 0
    for _ in range(args.trials):
        shutil.copytree(base, folder)
        output = os.path.join(work, "printed.txt")
        with open(output, "wb") as printed_file:
            process = subprocess.Popen(
                [cli, "--data-dir", folder, "replay", "--room", "party", "--title", TITLE,
                 chunk_text], stdout=printed_file, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(span * window[0], span * window[1]))
            process.send_signal(signal.SIGKILL)
            if process.wait() == -signal.SIGKILL:
                kills += 1
        with open(output, "rb") as printed_file:
            printed = sum(1 for line in printed_file if line.startswith(b"hand "))
        printed_total += printed

        start = run(cli, folder, "stats", "Hero")
        if start.returncode != 0:
            start_failures += 1
        if any(name.endswith(".bad") for name in os.listdir(folder)):
            moved_aside += 1
        else:
            g, ids, distinct, points = counts(folder)
            if not (g == ids == points):
                mixed += 1
            counted = ids - args.baseline_hands
            if counted < printed:
                lost += 1
                lost_hands += printed - counted
            elif counted > printed + 1:
                beyond += 1

        again = run(cli, folder, "replay", "--room", "party", "--title", TITLE, chunk_text)
        if again.returncode == 0:
            g, ids, distinct, points = counts(folder)
            if g > distinct:
                doubled += 1
                doubled_hands += int(g - distinct)
        else:
            start_failures += 1
        shutil.rmtree(folder)

    shutil.rmtree(work)
    print(f"trials {args.trials}, kills {kills} (run {span:.2f} s), mixed sets {mixed}, "
          f"hands counted before the kills {printed_total}, "
          f"runs that lost counted hands {lost} ({lost_hands} hands), "
          f"runs with more than the hand being counted {beyond}, "
          f"runs with hands counted twice {doubled} ({doubled_hands} hands), "
          f"sets moved aside {moved_aside}, failed starts {start_failures}")


if __name__ == "__main__":
    main()
