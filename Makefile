# Thin wrapper over CMake: make run | make test | make bench | make fuzz
BUILD ?= build
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SAN_BUILD ?= build-san
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all build test run bench fuzz sanitize clean

all: build

build:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Translates the bundled samples into a scratch directory and shows what came out.
run: build
	@tools/run_samples.sh $(BUILD)/orfiles

bench: build
	@$(BUILD)/orfiles_bench $(BUILD)/bench-data
	@$(BUILD)/orfiles_bench_dxf $(BUILD)/bench-data
	@$(BUILD)/orfiles_bench_eps $(BUILD)/bench-data

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORFILES_SANITIZE=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Fuzz targets, each for FUZZ_SECONDS under the sanitizers (needs clang).
fuzz:
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORFILES_SANITIZE=ON \
	    -DORFILES_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_native_reader
	@mkdir -p $(FUZZ_BUILD)/corpus/native
	@cp tests/fixtures/native/* samples/*.odw samples/*.qf? $(FUZZ_BUILD)/corpus/native/ 2>/dev/null || true
	@$(FUZZ_BUILD)/fuzz_native_reader -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	    -rss_limit_mb=2048 $(FUZZ_BUILD)/corpus/native
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_dxf_reader
	@mkdir -p $(FUZZ_BUILD)/corpus/dxf
	@cp tests/fixtures/dxf/* $(FUZZ_BUILD)/corpus/dxf/ 2>/dev/null || true
	@$(FUZZ_BUILD)/fuzz_dxf_reader -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	    -rss_limit_mb=2048 $(FUZZ_BUILD)/corpus/dxf
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_font_loader
	@mkdir -p $(FUZZ_BUILD)/corpus/font
	@cp data/ODW3.FNT data/ODW99.FNT $(FUZZ_BUILD)/corpus/font/ 2>/dev/null || true
	@$(FUZZ_BUILD)/fuzz_font_loader -max_total_time=$(FUZZ_SECONDS) -max_len=32768 \
	    -rss_limit_mb=2048 $(FUZZ_BUILD)/corpus/font

clean:
	@rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
