# The two commands a player or a new developer needs: `make run` and `make test`. Both install what is
# missing and build first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
PREFIX     ?= /usr/local

.PHONY: all deps configure build run test test-asan bench fuzz-smoke format install package clean

all: build

deps:
	@scripts/setup-deps

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/cryptmoor $(ARGS)

# Window tests need a display: one Xvfb serves the whole run.
test: build
	xvfb-run -a -s "-screen 0 1920x1200x24" ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCRYPTMOOR_SANITIZE=ON -DCRYPTMOOR_BENCH=OFF \
	  -DCRYPTMOOR_ICON_DIR=$(CURDIR)/$(BUILD)/icons/node_modules/@iconify-json/game-icons $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  xvfb-run -a -s "-screen 0 1920x1200x24" ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The game, its tools, data, desktop entry, icons, metainfo, man pages and the backend's systemd unit, into
# PREFIX (DESTDIR is honoured too).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The Debian package, build/cryptmoor_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	@set -e; for b in $(BUILD)/bin/bench/*; do echo "== $$(basename $$b)"; $$b $(BENCH_ARGS); done

# One minute of libFuzzer on the save-file reader, from the seed corpus of valid files (needs clang).
fuzz-smoke: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRYPTMOOR_FUZZ=ON -DCRYPTMOOR_BENCH=OFF $(CMAKE_ARGS)
	cmake --build build-fuzz --target fuzz_nrbf_reader -j $(JOBS)
	mkdir -p build-fuzz/corpus/nrbf
	build-fuzz/bin/fuzz/fuzz_nrbf_reader -max_total_time=60 -timeout=10 -rss_limit_mb=2048 build-fuzz/corpus/nrbf fuzz/nrbf/corpus

# One formatting for the whole tree (.clang-format).
format:
	find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
