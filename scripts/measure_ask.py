#!/usr/bin/python3
"""How well "Describe the problem" answers owner cases: runs `quelor-kb ask` over the
cases of a vignettes file (samples.json: each case's story, its phrases, the answer and
the tier a veterinarian gives it) and prints

  - with the phrases joined by commas, and with the whole story as the owner wrote it:
    the share of cases with the answer first and among the first three, the tier
    exactly right, "now" cases told "now", cases told a less urgent tier than the
    truth, and every case told "watch" that needs a veterinarian;
  - with the signs a person picked by hand for each phrase (the first of each label):
    the answer first and among the first three through the program's ranking
    (`quelor-kb ask --signs`) and through the ranking it replaced (more signs first,
    then stronger codes, then by name), which this script computes itself from the
    tables with dbfread, so that the two are measured on the same signs.

Which ailments count as the answer comes from sample_answers.tsv
(CASE<TAB>A_NO,A_NO...<TAB>answer: the answer, its other names and the acceptable
ones); which signs each phrase means from sample_signs.tsv
(CASE<TAB>PHRASE_INDEX<TAB>S_NO[,S_NO]<TAB>phrase).

usage: scripts/measure_ask.py [--tool build/quelor-kb] [--kb build/kb]
                              [--samples ../shared/vignettes/samples.json]
                              [--answers tests/owner_words/sample_answers.tsv]
                              [--signs tests/owner_words/sample_signs.tsv] [--cases]
Exit status 0, also when the samples are absent (the script says so and measures
nothing); 1 when the tool or the knowledge base fails.
"""

import argparse
import json
import os
import subprocess
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TIERS = ["now", "today", "soon", "watch"]  # most urgent first


def read_tsv(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                rows.append(line.split("\t"))
    return rows


def ask(tool, kb, extra):
    run = subprocess.run([tool, "ask", kb, "--json"] + extra, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("measure_ask: quelor-kb ask failed: " + run.stderr.strip())
    return json.loads(run.stdout)


def rank_of(numbers, answers):
    """The place (from 1) of the first ailment that counts as the answer; None."""
    for i, number in enumerate(numbers):
        if number in answers:
            return i + 1
    return None


class OldRanking:
    """The ranking the program had before: every ailment linked to one of the signs,
    more signs first, then stronger codes (code by code), then by description."""

    def __init__(self, kb):
        import dbfread  # Debian's python3-dbfread, a peer of the program's own reader

        def table(name):
            for f in os.listdir(kb):
                if f.upper() == name:
                    return dbfread.DBF(os.path.join(kb, f), encoding="cp437")
            sys.exit("measure_ask: no " + name + " in " + kb)

        self.signs = {r["S_NO"].strip() for r in table("SYMPTOMS.DBF")}
        self.names = {r["A_NO"].strip(): r["A_DESC"].rstrip() for r in table("AILMENTS.DBF")}
        self.links = {}
        for r in table("XREF.DBF"):
            self.links.setdefault(r["S_NO"].strip(), []).append(
                (r["A_NO"].strip(), (r["OCCURS"] or " ")[0]))

    def rank(self, signs):
        codes = {}
        for sign in dict.fromkeys(signs):
            if sign not in self.signs:
                continue
            strongest = {}
            for ailment, code in self.links.get(sign, []):
                strongest[ailment] = min(strongest.get(ailment, code), code)
            for ailment, code in strongest.items():
                codes[ailment] = codes.get(ailment, "") + code
        ranked = [(a, "".join(sorted(c))) for a, c in codes.items() if a in self.names]
        ranked.sort(key=lambda ac: (-len(ac[1]), ac[1], self.names[ac[0]].upper()))
        return [a for a, _ in ranked]


def share(count, total):
    return "%2d/%2d %5.1f%%" % (count, total, 100.0 * count / total if total else 0.0)


def report(title, results):
    """results: per case (place of the answer or None, tier told, true tier)."""
    n = len(results)
    first = sum(1 for r in results if r[0] == 1)
    three = sum(1 for r in results if r[0] is not None and r[0] <= 3)
    right = sum(1 for r in results if r[1] == r[2])
    now_cases = [r for r in results if r[2] == "now"]
    now_told = sum(1 for r in now_cases if r[1] == "now")
    less = [r for r in results if r[1] is None or TIERS.index(r[1]) > TIERS.index(r[2])]
    watch = [r for r in results if r[1] == "watch" and r[2] != "watch"]
    print(title)
    print("  answer first           " + share(first, n))
    print("  answer in first three  " + share(three, n))
    print("  tier exactly right     " + share(right, n))
    print("  now cases told now     " + share(now_told, len(now_cases)))
    print("  told less urgent       " + share(len(less), n))
    print("  told watch, needs vet  %2d%s" % (len(watch), "".join(
        "  " + r[3] for r in watch)))


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--tool", default=os.path.join(REPO, "build", "quelor-kb"))
    p.add_argument("--kb", default=os.path.join(REPO, "build", "kb"))
    p.add_argument("--samples",
                   default=os.path.join(REPO, "..", "shared", "vignettes", "samples.json"))
    p.add_argument("--answers",
                   default=os.path.join(REPO, "tests", "owner_words", "sample_answers.tsv"))
    p.add_argument("--signs",
                   default=os.path.join(REPO, "tests", "owner_words", "sample_signs.tsv"))
    p.add_argument("--cases", action="store_true", help="one line per case as well")
    a = p.parse_args()

    if not os.path.exists(a.samples):
        print("measure_ask: no samples at " + a.samples + "; nothing measured")
        return 0
    with open(a.samples, encoding="utf-8") as f:
        cases = json.load(f)
    answers = {row[0]: set(row[1].split(",")) for row in read_tsv(a.answers)}
    picked = {}
    for row in read_tsv(a.signs):
        picked.setdefault(row[0], []).append((int(row[1]), row[2].split(",")[0]))
    old = OldRanking(a.kb)

    joined, story, lines = [], [], []
    hand_new, hand_old = [], []
    for case in cases:
        cid, truth = case["id"], case["tier"]
        wanted = answers.get(cid, set())
        by_phrases = ask(a.tool, a.kb, [", ".join(case["phrases"])])
        by_story = ask(a.tool, a.kb, [case["story"]])
        signs = [s for _, s in sorted(picked.get(cid, []))]
        by_hand = ask(a.tool, a.kb, ["--signs", ",".join(signs)])
        for results, answer in ((joined, by_phrases), (story, by_story), (hand_new, by_hand)):
            place = rank_of([x["number"] for x in answer["ailments"]], wanted)
            results.append((place, answer["tier"], truth, cid))
        hand_old.append((rank_of(old.rank(signs), wanted), None, truth, cid))
        lines.append("  %s  phrases: answer %-4s tier %-5s  story: answer %-4s tier %-5s  "
                     "true tier %-5s  %s" % (
                         cid, joined[-1][0] or "-", joined[-1][1], story[-1][0] or "-",
                         story[-1][1], truth, case["answer"]))

    print("quelor-kb ask over %d cases of %s" % (len(cases), os.path.normpath(a.samples)))
    report("The phrases joined by commas:", joined)
    report("The whole story as the owner wrote it:", story)
    print("The signs picked by hand (the first of each phrase's label):")
    for title, results in (("this ranking", hand_new), ("the ranking it replaced", hand_old)):
        n = len(results)
        print("  %-24s first %s   first three %s" % (
            title, share(sum(1 for r in results if r[0] == 1), n),
            share(sum(1 for r in results if r[0] is not None and r[0] <= 3), n)))
    if a.cases:
        print("Case by case:")
        print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
