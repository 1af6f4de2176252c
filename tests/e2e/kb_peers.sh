#!/usr/bin/env bash
# The knowledge base that quelor-kb writes, read by independent peers: the project's
# checker (tables and every index walked) and the Perl XBase module (records, fields,
# memos, and the index order of the shallow trees it walks correctly).
# Usage: kb_peers.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

BUILD_DIR=$(cd "$1" && pwd)
SOURCE_DIR=$(cd "$2" && pwd)
TOOL="$BUILD_DIR/quelor-kb"
CHECKER="$SOURCE_DIR/../shared/tools/xbase-check"

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$TOOL" ] || fail "no $TOOL"
# The checker lives beside the repository, not in it: a clone without it skips (ctest's
# SKIP_RETURN_CODE, tests/CMakeLists.txt).
[ -f "$CHECKER" ] || { echo "SKIP: no independent checker at $CHECKER"; exit 77; }
perl -MXBase -e 1 2>/dev/null || fail "the Perl XBase module is not installed"

SRC="$SOURCE_DIR/data"
[ -f "$SRC/symptoms.tsv" ] || SRC="$SOURCE_DIR/tests/kb/sample"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
KB="$WORK/kb"

"$TOOL" build "$SRC" "$KB" >/dev/null || fail "build from $SRC"
python3 "$CHECKER" "$KB" >"$WORK/check1.txt" || { cat "$WORK/check1.txt"; fail "xbase-check after build"; }
"$TOOL" reindex "$KB" </dev/null >/dev/null || fail "reindex"
python3 "$CHECKER" -v "$KB" >"$WORK/check2.txt" || { cat "$WORK/check2.txt"; fail "xbase-check after reindex"; }
"$TOOL" check "$KB" >/dev/null || fail "quelor-kb check"

# --- what the sources say
data_lines() { grep -v -e '^#' -e '^[[:space:]]*$' "$1" || true; }
n_symptoms=$(data_lines "$SRC/symptoms.tsv" | wc -l)
n_ailments=$(data_lines "$SRC/ailments.tsv" | wc -l)
n_links=$(data_lines "$SRC/xref.tsv" | wc -l)
n_help=$(find "$SRC/help" -maxdepth 1 -iname '*.txt' | wc -l)
first_symptom=$(data_lines "$SRC/symptoms.tsv" | head -1 | sed 's/[[:space:]]*$//')
last_link=$(data_lines "$SRC/xref.tsv" | tail -1 | cut -f1-3 | sed 's/[[:space:]]*$//')
sound=$(grep -i '^CFG_SOUND=' "$SRC/config.txt" 2>/dev/null | cut -d= -f2 | tr -d ' \r' || true)
case "${sound^^}" in OFF) sound="Off" ;; *) sound="On " ;; esac
main_line=$(awk 'body && NF { print; exit } /^[[:space:]]*$/ { body = 1 }' "$SRC/help/MAIN.txt" \
  | sed 's/[[:space:]]*$//')

# --- what the Perl module reads (code page 437, turned into UTF-8 for comparing)
perl -MXBase -e '
  my $dir = shift;
  sub open_table { my $t = XBase->new("$dir/$_[0]") or die XBase->errstr; $t }
  for my $name (qw(SYMPTOMS AILMENTS XREF HELPTEXT CONFIG)) {
    print "count $name ", open_table("$name.DBF")->last_record + 1, "\n";
  }
  my $s = open_table("SYMPTOMS.DBF");
  my (undef, $no, $desc) = $s->get_record(0, "S_NO", "S_DESC");
  $desc =~ s/ +$//;
  print "first_symptom $no\t$desc\n";
  my $x = open_table("XREF.DBF");
  my (undef, @link) = $x->get_record($x->last_record, "A_NO", "S_NO", "OCCURS");
  print "last_link ", join("\t", @link), "\n";
  my (undef, $sound) = open_table("CONFIG.DBF")->get_record(0, "CFG_SOUND");
  print "sound [$sound]\n";
  my $h = open_table("HELPTEXT.DBF");
  for my $i (0 .. $h->last_record) {
    my (undef, $key, $text) = $h->get_record($i, "HELPKEY", "HELPTEXT");
    next unless $key =~ /^MAIN\s*$/i;
    $text =~ s/\r//g;
    print "main_text $_\n" for split /\n/, $text;
  }
' "$KB" | iconv -f CP437 -t UTF-8 >"$WORK/perl.txt"

expect() {  # expect LABEL VALUE: the Perl output holds the line "LABEL VALUE"
  grep -qxF -- "$1 $2" "$WORK/perl.txt" || fail "Perl XBase: expected \"$1 $2\"; read:
$(grep -- "^$1 " "$WORK/perl.txt" | head -3)"
}
expect "count SYMPTOMS" "$n_symptoms"
expect "count AILMENTS" "$n_ailments"
expect "count XREF" "$n_links"
expect "count HELPTEXT" "$n_help"
expect "count CONFIG" 1
expect first_symptom "$first_symptom"
expect last_link "$last_link"
expect sound "[$sound]"
expect main_text "$main_line"

# --- index order as the Perl module walks it, for the trees it walks correctly (it
# understands plain field keys only, not upper())
levels() { sed -n "s/^$1\.NTX: .*, \([0-9]*\) levels\?, .*/\1/p" "$WORK/check2.txt"; }
walk() {  # walk INDEX FIELD: the field of every record in the index's order
  perl -MXBase -e '
    my ($dir, $index, $field) = @ARGV;
    my $table = ($index =~ /^S/ ? "SYMPTOMS" : "AILMENTS");
    my $t = XBase->new("$dir/$table.DBF") or die XBase->errstr;
    my $c = $t->prepare_select_with_index("$dir/$index.NTX", $field) or die $t->errstr;
    while (my @r = $c->fetch) { print "$r[0]\n" }
  ' "$KB" "$1" "$2"
}
walked=0
for entry in SNO:S_NO:$n_symptoms ANO:A_NO:$n_ailments; do
  IFS=: read -r index field count <<<"$entry"
  depth=$(levels "$index")
  [ -n "$depth" ] || fail "no tree shape for $index in the checker's report"
  [ "$depth" -le 2 ] || continue
  walk "$index" "$field" >"$WORK/walk.txt"
  LC_ALL=C sort "$WORK/walk.txt" | cmp -s - "$WORK/walk.txt" \
    || fail "Perl XBase walks $index out of order"
  [ "$(wc -l <"$WORK/walk.txt")" -eq "$count" ] || fail "Perl XBase found $(wc -l <"$WORK/walk.txt") keys in $index, not $count"
  walked=$((walked + 1))
done
[ "$walked" -gt 0 ] || fail "no index was shallow enough for the Perl walk"
echo "kb_peers: OK ($SRC)"
