# Thin wrapper over CMake: make run | make test | make bench | make fuzz
BUILD ?= build
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SAN_BUILD ?= build-san
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

PREFIX ?= /usr/local

.PHONY: all build test run bench fuzz sanitize install clean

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
	@$(BUILD)/orfiles_bench_plain $(BUILD)/bench-data
	@$(BUILD)/orfiles_bench_hpgl $(BUILD)/bench-data
	@$(BUILD)/orfiles_bench_iges $(BUILD)/bench-data
	@bench/bench_plot.sh $(BUILD)/orfiles $(BUILD)/bench-data

# The program, its data files and its manual page under PREFIX (bin/, share/orfiles/,
# share/man/man1/).
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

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
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_text_reader fuzz_xy_reader
	@mkdir -p $(FUZZ_BUILD)/corpus/text
	@cp tests/fixtures/text/* $(FUZZ_BUILD)/corpus/text/ 2>/dev/null || true
	@$(FUZZ_BUILD)/fuzz_text_reader -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	    -rss_limit_mb=2048 $(FUZZ_BUILD)/corpus/text
	@$(FUZZ_BUILD)/fuzz_xy_reader -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	    -rss_limit_mb=2048 $(FUZZ_BUILD)/corpus/text
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_hpgl_reader
	@mkdir -p $(FUZZ_BUILD)/corpus/hpgl
	@cp tests/fixtures/hpgl/* $(FUZZ_BUILD)/corpus/hpgl/ 2>/dev/null || true
	@$(FUZZ_BUILD)/fuzz_hpgl_reader -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	    -rss_limit_mb=2048 $(FUZZ_BUILD)/corpus/hpgl
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_iges_reader
	@mkdir -p $(FUZZ_BUILD)/corpus/iges
	@cp tests/fixtures/iges/* $(FUZZ_BUILD)/corpus/iges/ 2>/dev/null || true
	@$(FUZZ_BUILD)/fuzz_iges_reader -max_total_time=$(FUZZ_SECONDS) -max_len=8192 \
	    -rss_limit_mb=2048 $(FUZZ_BUILD)/corpus/iges

clean:
	@rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
