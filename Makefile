# make run   — the program in a window, working in $(DIR)
# make test  — the tests, built with the sanitizers
# make fuzz  — the file readers fuzzed (FUZZ_SECONDS each), new inputs kept in fuzz/corpus
# make web   — the program in a web page (build-web/); make web-run serves it, make test-web tests it
DIR ?= drawings
KEYS ?= 100000
SEED ?= 1
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: deps build run test monkey fuzz bench install package clean web web-run test-web

deps:
	@bash tools/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKESTO_TESTS=OFF -DKESTO_BENCH=ON >/dev/null
	cmake --build build -j $(JOBS)

run: build
	mkdir -p "$(DIR)"/FON "$(DIR)"/PIC "$(DIR)"/DWG "$(DIR)"/PAT "$(DIR)"/PTS "$(DIR)"/OBJ "$(DIR)"/MAC
	cd "$(DIR)" && "$(CURDIR)/build/kesto2"

test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DKESTO_SANITIZE=ON >/dev/null
	cmake --build build-test -j $(JOBS)
	ctest --test-dir build-test --output-on-failure -j $(JOBS)

monkey: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DKESTO_SANITIZE=ON >/dev/null
	cmake --build build-test -j $(JOBS) --target kesto2
	MONKEY_KEYS=$(KEYS) MONKEY_SEED=$(SEED) bash tests/monkey/monkey_test.sh build-test/kesto2

install: build
	cmake --install build --prefix "$(PREFIX)"

package: build
	cd build && cpack -G DEB

# Fuzzes each file reader for FUZZ_SECONDS from the kept corpus and keeps what is new.
FUZZ_SECONDS ?= 60
fuzz: deps
	bash fuzz/run.sh $(FUZZ_SECONDS)

bench: build
	@bash tools/install-deps.sh bench
	for b in build/bench/bench_*; do $$b; done
	bash bench/conversion_startup.sh build/kesto2
	bash bench/key_latency.sh build/kesto2

web:
	@bash web/install-deps.sh
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)

web-run: web
	python3 web/serve.py build-web

# The page in headless Chromium against the native program.
test-web: build
	@bash web/install-deps.sh --test
	$(MAKE) web
	python3 web/test_web.py --build=build-web --native=build/kesto2

clean:
	rm -rf build build-test build-web
