# Que-Lor: thin wrapper around CMake.
#   make run    install what the programs need, build them, prepare build/kb, start the program there
#   make test   install what the tests need too, build everything, prepare build/kb, run every test
#               (also under ASan/UBSan)
#   make build  only build the two programs (and the knowledge base to install, the man pages)
#   make kb     only prepare build/kb
#   make bench  build and run the benchmarks
#   make format apply clang-format 14 (make test fails on a file it would change)
#   warnings are errors in build, run and test; not in a tree install or package makes
#   make install [PREFIX=/usr/local] [DESTDIR=]   make uninstall (same PREFIX, DESTDIR)
#   make package  a Debian package in build/package/

BUILD      ?= build
ASAN_BUILD ?= build-asan
KB         := $(BUILD)/kb
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
ARGS       ?=
PREFIX     ?= /usr/local
DESTDIR    ?=
CMAKE_GEN  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# Warnings are errors where the code is worked on (build, run, test, CI: WERROR=ON when
# the build tree is first made); make install and make package make a new tree without
# -Werror, as a user's compiler may warn where ours does not.  A tree keeps the setting
# it was made with; make test always sets it on.  WERROR=ON|OFF on the command line
# overrides the default.
WERROR     ?=
CONFIGURE  := cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps deps-test build kb run test test-fast test-asan tests-on bench clean format \
	format-check install uninstall package configure-lenient

all: build

deps:
	@scripts/bootstrap.sh run

deps-test:
	@scripts/bootstrap.sh test

$(BUILD)/CMakeCache.txt:
	$(CONFIGURE) -DQUELOR_WERROR=$(or $(WERROR),ON)

# A build tree for install and package: without -Werror unless one exists already.
configure-lenient:
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -DQUELOR_WERROR=$(or $(WERROR),OFF)

# The programs alone, also in a tree whose tests are on (after make test).
build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target programs

# The tests and the benchmarks in the tree, with warnings as errors.
tests-on: $(BUILD)/CMakeCache.txt
	@cmake -S . -B $(BUILD) -DQUELOR_WERROR=ON -DQUELOR_TESTS=ON >/dev/null

# The knowledge base is rebuilt when any source under data/ is newer than the stamp.
# The directories count too: removing a source (a help topic) changes only its directory.
# An existing CONFIG.DBF (the user's settings) is always kept.
KB_SOURCES := $(shell find data 2>/dev/null)
$(KB)/.stamp: $(KB_SOURCES) $(BUILD)/quelor-kb
	$(BUILD)/quelor-kb build --keep-config data $(KB)
	@touch $@

kb: build
	@$(MAKE) --no-print-directory $(KB)/.stamp

run: deps build kb
	cd $(KB) && ../quelor $(ARGS)

test-fast: tests-on
	cmake --build $(BUILD) -j $(JOBS)
	@$(MAKE) --no-print-directory kb
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQUELOR_SANITIZE=ON -DQUELOR_WERROR=ON -DQUELOR_TESTS=ON

test-asan: $(ASAN_BUILD)/CMakeCache.txt
	@cmake -S . -B $(ASAN_BUILD) -DQUELOR_WERROR=ON -DQUELOR_TESTS=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE nosan

format:
	@scripts/check_format.sh --fix

format-check:
	@scripts/check_format.sh

test: deps-test
	@$(MAKE) --no-print-directory format-check
	@$(MAKE) --no-print-directory test-fast
	@$(MAKE) --no-print-directory test-asan

bench: tests-on
	cmake --build $(BUILD) -j $(JOBS) --target quelor_bench
	$(BUILD)/bench/quelor_bench

install: configure-lenient
	@$(MAKE) --no-print-directory build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall: configure-lenient
	@$(MAKE) --no-print-directory build
	packaging/uninstall.sh $(BUILD) "$(PREFIX)" "$(DESTDIR)"

package: configure-lenient
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/package/*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
