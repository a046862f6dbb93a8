# Top-level commands. `make run` and `make test` install what is missing,
# configure, build, then run the game or the tests.
JOBS ?= $(shell nproc)
GEN ?= Ninja
RUN_DIR := build/run
TEST_DIR := build/test
BENCH_DIR := build/bench
FUZZ_DIR := build/fuzz
# Seconds each fuzz target runs for in `make fuzz`.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := store library master script webpage
PACKAGE_DIR := build/package
ARGS ?=
# `make install PREFIX=... DESTDIR=...`
PREFIX ?= /usr/local
DESTDIR ?=
# A compiler cache, when the machine has one, makes rebuilds in several trees cheap.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache,)

.PHONY: setup setup-dev run build test bench fuzz art sounds contact-sheet install package deb \
  format clean kill-loop power-loss soak

# What building and playing need; setup-dev adds the tests', benchmarks' and
# packaging's tools.
setup:
	@bash scripts/setup.sh

setup-dev:
	@bash scripts/setup.sh dev

# The player's builds (run, install, package) leave out the tests and benchmarks.
# A tree is configured again when this file changes; the touch marks it done.
$(RUN_DIR)/build.ninja: Makefile | setup
	cmake -S . -B $(RUN_DIR) -G $(GEN) $(LAUNCHER) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMO_BUILD_TESTS=OFF
	@touch $@

build: setup $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS)

run: build
	$(RUN_DIR)/zemo $(ARGS)

$(TEST_DIR)/build.ninja: Makefile | setup-dev
	cmake -S . -B $(TEST_DIR) -G $(GEN) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug -DZEMO_SANITIZE=ON -DZEMO_BUILD_TESTS=ON \
	  -DZEMO_WERROR=ON
	@touch $@

test: setup-dev $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

$(BENCH_DIR)/build.ninja: Makefile | setup-dev
	cmake -S . -B $(BENCH_DIR) -G $(GEN) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release -DZEMO_BUILD_TESTS=ON
	@touch $@

bench: setup-dev $(BENCH_DIR)/build.ninja
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

# libFuzzer targets built with clang in their own tree. Each runs for
# FUZZ_SECONDS from the seeds in fuzz/corpus/<target>, growing its working
# corpus in $(FUZZ_DIR)/corpus/<target>. A crash ends that target with its
# input left in $(FUZZ_DIR)/crashes/<target>/; the others still run, and
# make fails at the end.
$(FUZZ_DIR)/build.ninja: | setup-dev
	@bash scripts/setup.sh fuzz
	cmake -S . -B $(FUZZ_DIR) -G $(GEN) $(LAUNCHER) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 -DZEMO_FUZZ=ON

fuzz: setup-dev $(FUZZ_DIR)/build.ninja
	@bash scripts/setup.sh fuzz
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@failed=""; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/crashes/$$t; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  if $(FUZZ_DIR)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	      -artifact_prefix=$(FUZZ_DIR)/crashes/$$t/ $(FUZZ_DIR)/corpus/$$t fuzz/corpus/$$t \
	      > $(FUZZ_DIR)/fuzz_$$t.log 2>&1; then \
	    grep -E "^Done" $(FUZZ_DIR)/fuzz_$$t.log; \
	  else \
	    grep -B2 -A30 -E "ERROR|terminate called|deadly signal|timeout" $(FUZZ_DIR)/fuzz_$$t.log | head -n 60; \
	    echo "fuzz_$$t: crash, input in $(FUZZ_DIR)/crashes/$$t/ (log: $(FUZZ_DIR)/fuzz_$$t.log)"; \
	    failed="$$failed $$t"; \
	  fi; \
	done; \
	if [ -n "$$failed" ]; then echo "make fuzz: crashes in:$$failed"; exit 1; fi

# The long durability and memory checks, each run again after any change (see
# README, Durability and memory). `make test` runs a slice of the first two.
# kill-loop: the game killed at every tick of the treasure path and resumed,
# with the other kill tests; KILL_LOOP_JOBS games at a time.
KILL_LOOP_JOBS ?= 6
KILL_LOOP_TESTS := TreasureKillLoopE2E.*:StoreCrash.*:Runs/ExpeditionCrashTest.*:ExpeditionE2E.Killed*:CastlePopupsE2E.AnUnlock*
kill-loop: setup-dev $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS) --target zemo_tests
	ZEMO_KILL_LOOP_ALL=1 ZEMO_KILL_LOOP_JOBS=$(KILL_LOOP_JOBS) \
	  $(TEST_DIR)/tests/zemo_tests --gtest_filter='$(KILL_LOOP_TESTS)'

# power-loss: the power cut at every step of every store write of the seeded
# expeditions, each resumed from what the disk kept.
power-loss: setup-dev $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS) --target zemo_tests
	ZEMO_POWER_LOSS_ALL=1 $(TEST_DIR)/tests/zemo_tests \
	  --gtest_filter='Protocols/PowerLossProtocolTest.*:PowerLossMediumTest.*:Runs/ExpeditionPowerLossTest.*'

# soak: SOAK_TICKS of autoplay replayed by the release build, its resident
# memory after each expedition, and the drift after SOAK_SETTLE expeditions.
# SOAK_NO_PROMO=1 plays without the local promotion server.
SOAK_TICKS ?= 1000000
SOAK_SEED ?= 1
SOAK_SETTLE ?= 10
SOAK_ROWS ?= 30
SOAK_NO_PROMO ?=
soak: build
	bash scripts/soak.sh $(RUN_DIR) $(SOAK_TICKS) $(SOAK_SEED) $(SOAK_SETTLE) $(SOAK_ROWS) $(SOAK_NO_PROMO)

art: setup $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) --target art

sounds: setup $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) --target sounds

contact-sheet: setup $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) --target contact-sheet

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(RUN_DIR) --prefix "$(PREFIX)" --strip

# A Debian package, laid out as Debian places games, built with Debian's
# hardening flags and checked by lintian.
$(PACKAGE_DIR)/build.ninja: Makefile | setup-dev
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(PACKAGE_DIR) -G $(GEN) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release \
	  -DZEMO_BUILD_TESTS=OFF -DZEMO_GAMES_LAYOUT=ON -DZEMO_BUILD_TREE_ASSETS=OFF \
	  -DCMAKE_C_FLAGS="$$(dpkg-buildflags --get CFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	@touch $@

package: setup-dev $(PACKAGE_DIR)/build.ninja
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	rm -f $(PACKAGE_DIR)/zemo_*.deb
	cd $(PACKAGE_DIR) && cpack -G DEB
	lintian --fail-on error $(PACKAGE_DIR)/zemo_*.deb

# The Debian packages a distribution builds from debian/: zemo, zemo-data and
# zemo-tools, in the folder above this one, checked by lintian. The tree must
# be clean of build/ (git clean -xdf), as dpkg-buildpackage wants it.
DEB_VERSION = $(shell dpkg-parsechangelog -S Version)
DEB_ARCH = $(shell dpkg-architecture -qDEB_HOST_ARCH)
deb: setup-dev
	DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" dpkg-buildpackage -us -uc -b
	lintian -EvIL +pedantic --fail-on error,warning ../zemo_$(DEB_VERSION)_$(DEB_ARCH).changes

format:
	find src tools tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
