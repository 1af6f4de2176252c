# Que-Lor: thin wrapper around CMake.
#   make run    install what is missing, build, prepare build/kb, start the program there
#   make test   install what is missing, build, prepare build/kb, run every test (also under ASan/UBSan)
#   make build  only build          make kb   only prepare build/kb
#   make bench  build and run the benchmarks
#   make format apply clang-format (make test fails on a file it would change)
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

.PHONY: all deps build kb run test test-fast test-asan bench clean format format-check \
	install uninstall package

all: build

deps:
	@scripts/bootstrap.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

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

test-fast: build kb
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQUELOR_SANITIZE=ON

test-asan: $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE nosan

format:
	@scripts/check_format.sh --fix

format-check:
	@scripts/check_format.sh

test: deps
	@$(MAKE) --no-print-directory format-check
	@$(MAKE) --no-print-directory test-fast
	@$(MAKE) --no-print-directory test-asan

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target quelor_bench
	$(BUILD)/bench/quelor_bench

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall: build
	packaging/uninstall.sh $(BUILD) "$(PREFIX)" "$(DESTDIR)"

package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/package/*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
