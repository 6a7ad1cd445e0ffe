// What the engine asks of a multi-task model.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace velmora::nlp {

inline constexpr std::string_view HANLP_TOK_TASK_KEY = "tok/fine";
inline constexpr std::string_view HANLP_NER_TASK_KEY = "ner/msra";

// As much of the part of speech as the recognizers tell apart.
enum class WordClass {
  Name,  // of a person, a place, an organisation or anything else
  Noun,  // also a verb or an adjective used as one
  Verb,
  Adjective,
  Number,    // also a measure word or a time
  Function,  // preposition, conjunction, particle, adverb, pronoun
  Punctuation,
};

struct Token {
  TextView text;  // views the sentence
  WordClass word_class = WordClass::Noun;
};

struct NamedEntity {
  std::string label;  // the model's own, such as "PER"
  Range tokens;       // indices of the sentence's tokens
};

// The answers to both tasks, each with an entry for every sentence.
struct ModelOutput {
  std::vector<std::vector<Token>> tokens;
  std::vector<std::vector<NamedEntity>> entities;
};

class Model {
public:
  virtual ~Model() = default;
  // Thread-safe. The answer for a sentence does not depend on the others.
  virtual ModelOutput run(std::span<const TextView> sentences) const = 0;
};

}  // namespace velmora::nlp
