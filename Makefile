# The two commands a newcomer needs: `make play` and `make test`. Both install what is missing first.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: play test build deps configure bench asan clang format fuzz fuzz-smoke

play: build
	./$(BUILD)/pegloom $(ARGS)

# Under CI (the CI variable set), a minute of fuzzing the MS-NRBF reader follows the tests.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
ifneq ($(CI),)
	./scripts/fuzz_smoke.sh
endif

fuzz-smoke: deps
	./scripts/fuzz_smoke.sh

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET)

deps:
	@./scripts/deps.sh

bench:
	$(MAKE) build PRESET=default
	./build/default/pegloom_bench $(ARGS)

asan:
	$(MAKE) test PRESET=asan

clang:
	$(MAKE) test PRESET=clang

fuzz:
	$(MAKE) build PRESET=fuzz

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i
