# The two commands for a fresh Debian machine:
#   make play   builds and starts the game in a window
#   make test   builds with AddressSanitizer/UBSan and runs every test
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test build build-test bench deps clean

play:
	tools/install-deps.sh desktop
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DJR_TESTS=OFF -DJR_BENCH=OFF
	cmake --build build -j $(JOBS) --target jellyrun
	./build/jellyrun $(ARGS)

build:
	tools/install-deps.sh desktop
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)

build-test:
	tools/install-deps.sh test
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJR_SANITIZE=ON -DJR_BENCH=OFF
	cmake --build build-test -j $(JOBS)

test: build-test
	cd build-test && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

bench: build
	for b in build/bench_*; do $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build build-test build-web
