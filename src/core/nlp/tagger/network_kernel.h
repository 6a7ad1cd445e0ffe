// The body of network_portable.cpp and network_avx2.cpp. Include it nowhere else.
#pragma once

#include <Eigen/Core>

#include "core/nlp/tagger/network.h"

namespace velmora::nlp {
namespace {

// A column for each character. Read by columns, a row-major weight matrix is its own transpose.
using Columns = Eigen::MatrixXf;
using Weights = Eigen::Map<const Eigen::MatrixXf>;
template <int Size>
using Vector = Eigen::Matrix<float, Size, 1>;

// Two half strips, since Eigen unrolls no more than that.
template <int Width>
Vector<Width> times_state(const float* strips, const Vector<STATE_WIDTH>& state) {
  constexpr int half = STRIP_WIDTH / 2;
  Vector<Width> result;
  for (int first = 0; first < Width; first += STRIP_WIDTH) {
    Vector<half> left = Vector<half>::Zero();
    Vector<half> right = Vector<half>::Zero();
    for (int row = 0; row < STATE_WIDTH; ++row, strips += STRIP_WIDTH) {
      left += state[row] * Vector<half>::Map(strips);
      right += state[row] * Vector<half>::Map(strips + half);
    }
    result.template segment<half>(first) = left;
    result.template segment<half>(first + half) = right;
  }
  return result;
}

inline Columns run_layer(const Network::Direction* directions, const Columns& input) {
  constexpr int gates_width = 2 * STATE_WIDTH;
  const Eigen::Index count = input.cols();
  Columns output(2 * STATE_WIDTH, count);
  Columns projected(GATE_WIDTH, count);
  for (int backward = 0; backward < 2; ++backward) {
    const Network::Direction& direction = directions[backward];
    projected.noalias() = Weights(direction.projection, GATE_WIDTH, input.rows()) * input;

    Vector<STATE_WIDTH> state = Vector<STATE_WIDTH>::Zero();
    for (Eigen::Index step = 0; step < count; ++step) {
      const Eigen::Index at = backward ? count - 1 - step : step;
      const Vector<GATE_WIDTH> given =
          Vector<GATE_WIDTH>::Map(&projected(0, at)) + Vector<GATE_WIDTH>::Map(direction.bias);
      Vector<gates_width> gates = times_state<gates_width>(direction.recurrence, state);
      gates = (gates + given.head<gates_width>()).array().logistic();
      Vector<STATE_WIDTH> candidate = times_state<STATE_WIDTH>(
          direction.recurrence + STATE_WIDTH * gates_width, gates.tail<STATE_WIDTH>().cwiseProduct(state));
      candidate = (candidate + given.tail<STATE_WIDTH>()).array().tanh();
      state += gates.head<STATE_WIDTH>().cwiseProduct(candidate - state);
      output.col(at).segment<STATE_WIDTH>(backward * STATE_WIDTH) = state;
    }
  }
  return output;
}

// Viterbi. `scores` comes in as the emissions and is turned into the best score of a path to each tag; the
// path itself is found again on the way back, which keeps the inner loop free of branches.
inline void decode(const float* transitions, Columns& scores, int* tags) {
  const Weights to_by_from(transitions + 2 * TAG_COUNT, TAG_COUNT, TAG_COUNT);
  const Eigen::Index last = scores.cols() - 1;
  scores.col(0) += Vector<TAG_COUNT>::Map(transitions);
  for (Eigen::Index at = 1; at <= last; ++at) {
    Vector<TAG_COUNT> best = to_by_from.col(0).array() + scores(0, at - 1);
    for (int from = 1; from < TAG_COUNT; ++from) {
      best = best.array().max(to_by_from.col(from).head<TAG_COUNT>().array() + scores(from, at - 1));
    }
    scores.col(at) += best;
  }
  (scores.col(last) + Vector<TAG_COUNT>::Map(transitions + TAG_COUNT)).maxCoeff(&tags[last]);
  for (Eigen::Index at = last; at > 0; --at) {
    (scores.col(at - 1) + to_by_from.row(tags[at]).transpose()).maxCoeff(&tags[at - 1]);
  }
}

inline void best_tags(const Network& network, const int* characters, int count, int* tags) {
  Columns embedded(STATE_WIDTH, count);
  for (int at = 0; at < count; ++at) {
    embedded.col(at) = Vector<STATE_WIDTH>::Map(network.embeddings + characters[at] * STATE_WIDTH);
  }
  const Columns states = run_layer(network.directions + 2, run_layer(network.directions, embedded));
  Columns scores(TAG_COUNT, count);
  scores.colwise() = Vector<TAG_COUNT>::Map(network.emission_bias);
  scores.noalias() += Weights(network.emission, TAG_COUNT, states.rows()) * states;
  decode(network.transitions, scores, tags);
}

}  // namespace
}  // namespace velmora::nlp
