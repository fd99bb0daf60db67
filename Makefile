# The two commands for a fresh Debian machine:
#   make play   builds and starts the game in a window
#   make test   builds with AddressSanitizer/UBSan and runs every test
# Every target that configures passes JR_TESTS and JR_BENCH itself: CMake
# keeps options in its cache, so one target's choice would else stick to the
# next (build/ is shared by play, build, release and bench).
JOBS ?= $(shell nproc)
ARGS ?=
# Under CI (CI set and not "false", as .ci/run sets it) compiler warnings are
# errors; every configure passes the choice, like JR_TESTS.
WERROR := $(if $(filter-out false 0,$(CI)),ON,OFF)

.PHONY: play test build build-test bench deps clean web web-bare serve-web test-web release install package fresh-check

play:
	tools/install-deps.sh desktop
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DJR_TESTS=OFF -DJR_BENCH=OFF -DJR_WERROR=$(WERROR)
	cmake --build build -j $(JOBS) --target jellyrun
	./build/jellyrun $(ARGS)

build:
	tools/install-deps.sh desktop
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DJR_TESTS=ON -DJR_BENCH=ON -DJR_WERROR=$(WERROR)
	cmake --build build -j $(JOBS)

build-test:
	tools/install-deps.sh test
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJR_SANITIZE=ON -DJR_TESTS=ON -DJR_BENCH=OFF -DJR_FUZZ=ON -DJR_WERROR=$(WERROR)
	cmake --build build-test -j $(JOBS)

test: build-test
	ASAN_OPTIONS=detect_leaks=1 tools/run-ctest.sh build-test -j $(JOBS)
	$(MAKE) test-web

# The two commands on a bare Debian 12, in a fresh root made with debootstrap,
# as a user with sudo (root needed; about 560 MB of packages to download on a first run).
fresh-check:
	tools/fresh-debian-check.sh

# Installing and packaging (cmake/install.cmake, cmake/package.cmake) use a
# release tree of the program alone, build/ (the one `make play` builds).
# `make install` installs under PREFIX, through sudo when PREFIX is not
# writable: PREFIX=~/.local installs for one user. `make package` writes
# build/jellyrun_<version>_<arch>.deb.
PREFIX ?= /usr/local

release:
	tools/install-deps.sh desktop
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DJR_TESTS=OFF -DJR_BENCH=OFF -DJR_WERROR=$(WERROR)
	cmake --build build -j $(JOBS)

install: release
	@dir=$(PREFIX); while [ ! -e "$$dir" ]; do dir=$$(dirname "$$dir"); done; \
	if [ -w "$$dir" ]; then sudo=; else sudo=sudo; fi; \
	echo "Installing into $(PREFIX)"; \
	$$sudo cmake --install build --prefix $(PREFIX)

package: release
	tools/install-deps.sh package
	cd build && cpack -G DEB

# The browser build: build-web/ holds the page and nothing else, one folder to
# copy to any static server (see web/README.md); build-web-tree/ the build tree.
WEB_PORT ?= 8080
# 127.0.0.1 keeps the page to this machine; WEB_HOST=0.0.0.0 lets a phone on the network in.
WEB_HOST ?= 127.0.0.1
# emscripten's JavaScript optimizer finds its parser (acorn) through NODE_PATH.
web: export NODE_PATH := /usr/share/nodejs

web:
	tools/install-deps.sh web
	emcmake cmake -S . -B build-web-tree -G Ninja -DCMAKE_BUILD_TYPE=Release -DJR_WEB_OUTPUT_DIR=$(CURDIR)/build-web
	cmake --build build-web-tree -j $(JOBS) --target jellyrun web_page

# The bare WebGL2 page web/measure.mjs measures beside the game's (not shipped).
web-bare: export NODE_PATH := /usr/share/nodejs
web-bare: web
	cmake --build build-web-tree -j $(JOBS) --target web_bare_cubes

serve-web: web
	python3 web/serve.py build-web $(WEB_PORT) $(WEB_HOST)

# Builds the page and runs the browser tests (headless chromium).
# The browser tests run on the Node.js of Debian stable and later (web/package.json's
# engines): which Node.js was found is said before the page's build, not after it.
test-web:
	tools/install-deps.sh web
	node web/check-node.cjs
	$(MAKE) web
	cd web && npm ci --no-audit --no-fund
	cd web && node --test tests/

# Release build of the benchmark programs only, then every one of them
# (the GL ones under xvfb-run when there is no display).
bench:
	tools/install-deps.sh test
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DJR_TESTS=ON -DJR_BENCH=ON -DJR_WERROR=$(WERROR)
	cmake --build build -j $(JOBS) --target benchmarks
	bench/run.sh build --benchmark_min_time=0.2

clean:
	rm -rf build build-test build-web build-web-tree
