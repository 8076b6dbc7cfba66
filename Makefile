# Developer entry points. `make run` builds and starts Pelmora; `make test`
# runs every test. Both install what a fresh Debian 12 machine lacks.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DPELMORA_WERROR=ON
endif

.PHONY: deps web native build run test test-native test-asan test-web test-browser bench clean

deps:
	@tools/install-deps.sh

web: deps
	npx vite build --logLevel warn

native: web
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_BUILD_SHELL=ON $(CMAKE_FLAGS) > /dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

build: native

run: build
	$(BUILD_DIR)/pelmora

test: build
	tools/run-tests.sh

bench: build
	tools/run-benchmarks.sh

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) dist
