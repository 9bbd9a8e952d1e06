// Writes a synthetic library of the corpus generator into a folder, for the
// benchmarks that time the program itself (bench/scaling.py).
//   bench_corpus FOLDER UNITS
#include <cstdio>
#include <cstdlib>
#include <string>

#include "corpus_generator.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_corpus FOLDER UNITS\n");
    return 2;
  }
  scrivane::bench::CorpusShape shape;
  shape.Units = std::atoi(argv[2]);
  if (shape.Units < 1) {
    std::fprintf(stderr, "bench_corpus: UNITS must be a positive number\n");
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') folder += '/';
  std::vector<std::string> files = scrivane::bench::WriteSyntheticLibrary(folder, shape);
  std::printf("%zu units written into %s\n", files.size(), folder.c_str());
  return 0;
}
