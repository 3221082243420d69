#pragma once
// The process-wide random generator shared by every cockroach.

namespace fly {

// Reseeds the generator from the clock.
void Randomize();

// A uniform random integer in 0..n-1; 0 when n < 1.
int Random(int n);

}  // namespace fly
