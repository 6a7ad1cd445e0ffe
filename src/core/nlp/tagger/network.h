// The tagger's arithmetic: two bidirectional GRU layers and a CRF. Plain pointers cross this boundary,
// because it is compiled once for every processor and once for those with AVX2, and the two must share no
// inline code.
#pragma once

namespace velmora::nlp {

inline constexpr int STATE_WIDTH = 128;  // also that of an embedding
inline constexpr int GATE_WIDTH = 3 * STATE_WIDTH;
inline constexpr int TAG_COUNT = 57;
inline constexpr int STRIP_WIDTH = 64;  // as many sums as the registers hold

// Row-major matrices, owned elsewhere.
struct Network {
  struct Direction {
    const float* projection;  // input width x GATE_WIDTH: update, reset, candidate
    const float* bias;        // GATE_WIDTH
    // STATE_WIDTH x GATE_WIDTH, cut into strips of STRIP_WIDTH columns that follow one another. It is read
    // once for every character, and this is the order of that reading.
    const float* recurrence;
  };

  const float* embeddings;
  Direction directions[4];  // layer 1 forward and backward, then layer 2
  const float* emission;    // 2 STATE_WIDTH x TAG_COUNT
  const float* emission_bias;
  const float* transitions;  // a row of start scores, a row of end scores, then from x to
};

// Writes the likeliest tag of each of the `count` (at least 1) characters to `tags`.
void best_tags_portable(const Network& network, const int* characters, int count, int* tags);
void best_tags_avx2(const Network& network, const int* characters, int count, int* tags);

}  // namespace velmora::nlp
