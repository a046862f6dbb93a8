# Top-level commands. `make run` and `make test` install what is missing,
# configure, build, then run the game or the tests.
JOBS ?= $(shell nproc)
GEN ?= Ninja
RUN_DIR := build/run
TEST_DIR := build/test
BENCH_DIR := build/bench
ARGS ?=
# A compiler cache, when the machine has one, makes rebuilds in several trees cheap.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache,)

.PHONY: setup run build test bench art sounds contact-sheet format clean

setup:
	@bash scripts/setup.sh

# The player's builds (run, install, package) leave out the tests and benchmarks.
# A tree is configured again when this file changes; the touch marks it done.
$(RUN_DIR)/build.ninja: Makefile | setup
	cmake -S . -B $(RUN_DIR) -G $(GEN) $(LAUNCHER) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMO_BUILD_TESTS=OFF
	@touch $@

build: setup $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS)

run: build
	$(RUN_DIR)/zemo $(ARGS)

$(TEST_DIR)/build.ninja: Makefile | setup
	cmake -S . -B $(TEST_DIR) -G $(GEN) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug -DZEMO_SANITIZE=ON -DZEMO_BUILD_TESTS=ON
	@touch $@

test: setup $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

$(BENCH_DIR)/build.ninja: Makefile | setup
	cmake -S . -B $(BENCH_DIR) -G $(GEN) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release -DZEMO_BUILD_TESTS=ON
	@touch $@

bench: setup $(BENCH_DIR)/build.ninja
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

art: setup $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) --target art

sounds: setup $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) --target sounds

contact-sheet: setup $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) --target contact-sheet

format:
	find src tools tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
