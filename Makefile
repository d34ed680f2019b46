# make run   — the program in a window, working in $(DIR)
# make test  — the tests, built with the sanitizers
# make fuzz  — the file readers fuzzed (FUZZ_SECONDS each), new inputs kept in fuzz/corpus
DIR ?= drawings
KEYS ?= 100000
SEED ?= 1
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: deps build run test monkey fuzz bench install package clean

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
	for b in build/bench/bench_*; do $$b; done
	bash bench/conversion_startup.sh build/kesto2

clean:
	rm -rf build build-test
