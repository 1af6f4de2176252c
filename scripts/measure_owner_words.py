#!/usr/bin/python3
"""How well the word search understands owners: runs `quelor-kb search` on every phrase
of a vignettes file (samples.json: owner cases, each with the phrases an owner wrote)
and prints how many phrases find the sign they mean first and among the first three.

Which signs each phrase means comes from sample_signs.tsv
(CASE<TAB>PHRASE_INDEX<TAB>S_NO[,S_NO]<TAB>phrase): any of the numbers counts.

usage: scripts/measure_owner_words.py [--tool build/quelor-kb] [--kb build/kb]
                                      [--samples ../shared/vignettes/samples.json]
                                      [--signs tests/owner_words/sample_signs.tsv]
                                      [--misses] [--least-top3 PERCENT]
Exit status 0, also when the samples are absent (the script says so and measures
nothing); 1 when the tool fails or fewer phrases than --least-top3 percent find their
sign among the first three.
"""

import argparse
import json
import os
import subprocess
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def search(tool, kb, phrase):
    run = subprocess.run([tool, "search", kb, "--json", phrase], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("measure_owner_words: quelor-kb search failed: " + run.stderr.strip())
    return [m["number"] for m in json.loads(run.stdout)]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--tool", default=os.path.join(REPO, "build", "quelor-kb"))
    p.add_argument("--kb", default=os.path.join(REPO, "build", "kb"))
    p.add_argument("--samples",
                   default=os.path.join(REPO, "..", "shared", "vignettes", "samples.json"))
    p.add_argument("--signs", default=os.path.join(REPO, "tests", "owner_words", "sample_signs.tsv"))
    p.add_argument("--misses", action="store_true", help="list the phrases not found first")
    p.add_argument("--least-top3", type=float, default=0.0)
    a = p.parse_args()
    if not os.path.exists(a.samples):
        print("measure_owner_words: no samples at " + a.samples + "; nothing measured")
        return 0
    with open(a.samples, encoding="utf-8") as f:
        cases = {c["id"]: c for c in json.load(f)}
    labels = []
    with open(a.signs, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 3 and not line.startswith("#"):
                labels.append((parts[0], int(parts[1]), set(parts[2].split(","))))

    total = found = first = top3 = 0
    for case, index, wanted in labels:
        if case not in cases or index >= len(cases[case]["phrases"]):
            continue
        phrase = cases[case]["phrases"][index]
        numbers = search(a.tool, a.kb, phrase)
        total += 1
        place = next((i + 1 for i, n in enumerate(numbers) if n in wanted), None)
        found += 1 if numbers else 0
        first += 1 if place == 1 else 0
        top3 += 1 if place is not None and place <= 3 else 0
        if a.misses and place != 1:
            print("  %s/%d %-40s wanted %s, got %s" %
                  (case, index, phrase, ",".join(sorted(wanted)), ",".join(numbers[:3])))

    def share(n):
        return "%d of %d (%.0f%%)" % (n, total, 100.0 * n / total if total else 0)

    print("owner phrases: %d" % total)
    print("  find any sign:          " + share(found))
    print("  their sign first:       " + share(first))
    print("  their sign in first 3:  " + share(top3))
    if total and 100.0 * top3 / total < a.least_top3:
        print("measure_owner_words: fewer than %.0f%% among the first three" % a.least_top3)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
