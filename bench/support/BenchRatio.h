#pragma once

// The main of every benchmark program here: runs the registered benchmarks
// as Google Benchmark does, then prints each figure beside its reference,
// both measured in this run, and their ratio.
//
//   int main(int argc, char** argv) {
//       return benchsupport::RunAndPrintRatios(argc, argv, {
//           {"seal, 4 KB", "BM_Seal/4096", "BM_RawAesGcm/4096", "within 3x"},
//       });
//   }
//
// A benchmark run several times (repetitions) counts with its median.

#include <string>
#include <vector>

namespace benchsupport {

struct Ratio {
    std::string what;       // the line of the table
    std::string measured;   // the benchmark's name, with its arguments ("BM_Seal/4096")
    std::string reference;  // the reference's name
    std::string target;     // what the ratio should be, as text ("within 3x")
    // When set, the figures are this user counter of the two benchmarks
    // (bytes, say) instead of their times.
    std::string counter = {};
};

int RunAndPrintRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

}  // namespace benchsupport
