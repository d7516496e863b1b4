# The two commands a newcomer needs: `make play` and `make test`. Both install what is missing first.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: play test suite build deps configure bench asan clang format fuzz fuzz-smoke web-check soak monkey soak-faults

play: build
	./$(BUILD)/pegloom $(ARGS)

# After the tests, every engine and game source must still compile for the web (only what changed is
# compiled again). Under CI (the CI variable set: warnings are errors then), a minute of fuzzing the MS-NRBF
# reader and the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer follow.
test: suite
	JOBS=$(JOBS) ./scripts/web_syntax_check.sh
ifneq ($(CI),)
	./scripts/fuzz_smoke.sh
	$(MAKE) suite PRESET=asan
endif

suite: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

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
	$(MAKE) suite PRESET=asan

# A million frames of random input on the sanitizer build's game (MONKEY_FRAMES, MONKEY_SEED to change).
MONKEY_FRAMES ?= 1000000
MONKEY_SEED ?= 1
monkey:
	$(MAKE) build PRESET=asan
	./scripts/monkey.sh build/asan $(MONKEY_FRAMES) $(MONKEY_SEED)

# The fault tests at length: the game killed and restarted a thousand times (KILL_CYCLES).
KILL_CYCLES ?= 1000
soak-faults: build
	PEGLOOM_KILL_CYCLES=$(KILL_CYCLES) ./$(BUILD)/pegloom_tests --gtest_filter='KilledAndRestarted.*:DataFolderFaults.*:*DamagedProfile*:*GameOnBrokenContent*'

clang:
	$(MAKE) test PRESET=clang

fuzz:
	$(MAKE) build PRESET=fuzz

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i
