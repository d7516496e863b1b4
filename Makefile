# The two commands a newcomer needs: `make play` and `make test`. Both install what is missing first.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: play test build deps configure bench asan clang format fuzz fuzz-smoke web-check soak

play: build
	./$(BUILD)/pegloom $(ARGS)

# After the tests, every engine and game source must still compile for the web (only what changed is
# compiled again). Under CI (the CI variable set), a minute of fuzzing the MS-NRBF reader follows.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	JOBS=$(JOBS) ./scripts/web_syntax_check.sh
ifneq ($(CI),)
	./scripts/fuzz_smoke.sh
endif

web-check: deps
	JOBS=$(JOBS) ./scripts/web_syntax_check.sh $(ARGS)

fuzz-smoke: deps
	./scripts/fuzz_smoke.sh

# Hundreds of levels of the whole game by the headless autoplay, random seeds and advert outcomes
# (SOAK_RUNS, SOAK_LEVELS, SOAK_SEED); the first failing run is printed with the command that replays it.
soak: build
	./scripts/soak.sh

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET)

deps:
	@./scripts/deps.sh

# Runs the benchmarks and the bare stack and writes docs/performance.md (ARGS: --repetitions N, --quick).
bench:
	$(MAKE) build PRESET=default
	python3 scripts/bench_report.py --build build/default $(ARGS)

asan:
	$(MAKE) test PRESET=asan

clang:
	$(MAKE) test PRESET=clang

fuzz:
	$(MAKE) build PRESET=fuzz

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i
