/*
 * Splits sentences into words, each with a word class, and marks the words that are entities, by
 * running a character network whose weights come from a model folder. The constructor checks the
 * config, then reads the two dictionaries and the weights, and throws at the first file that does
 * not fit. For each sentence, `tag` turns characters into ids, has the kernel choose one tag id
 * per unit, and joins the units into tokens. Those ids index `tags_`, whose meanings were worked
 * out at load time. The network itself holds only pointers into buffers that the tagger owns.
 */
#include "core/nlp/tagger/tagger.h"

#include <bit>
#include <deque>
#include <fstream>
#include <map>
#include <unordered_map>

#include "base/error.h"
#include "base/json.h"
#include "core/nlp/tagger/network.h"

namespace velmora::nlp {
namespace {

// Sizes and floats are read straight into memory, with no swapping of bytes.
static_assert(std::endian::native == std::endian::little, "the weight files are little-endian");

// Serves both as the number of dictionary entries and as the number of embedding rows, so that
// each id in the dictionary has its row.
constexpr std::int64_t VOCABULARY_SIZE = 20941;
constexpr int WEIGHT_HEADER_BYTES = 16;

[[noreturn]] void throw_damaged(const Path& file) {
  throw Error("识别模型文件缺失或已损坏：" + path_to_utf8(file));
}

// A header, the size of a description, that description, and then exactly `count` floats.
std::vector<float> read_weights(const Path& file, std::size_t count) {
  std::ifstream input(file, std::ios::binary);
  std::uint32_t description_bytes = 0;
  std::vector<float> weights(count);
  input.seekg(WEIGHT_HEADER_BYTES)
      .read(reinterpret_cast<char*>(&description_bytes), sizeof description_bytes);
  input.seekg(description_bytes, std::ios::cur)
      .read(reinterpret_cast<char*>(weights.data()), std::ssize(weights) * sizeof(float));
  // A missing file fails on opening and a short one in a read, and the stream stays failed, so one
  // test here catches both. The peek then rejects a file that goes on after the last float.
  if (!input || input.peek() != EOF) throw_damaged(file);
  return weights;
}

// The alignment holds inside a vector too, so each row starts on a 64-byte boundary.
struct alignas(64) StripRow {
  std::array<float, STRIP_WIDTH> weights;
};

// The file holds the matrix of the two gates, and then that of the candidate.
std::vector<StripRow> read_recurrence(const Path& file) {
  const std::vector<float> weights = read_weights(file, STATE_WIDTH * GATE_WIDTH);
  std::vector<StripRow> strips;
  const float* matrix = weights.data();
  for (const int width : {2 * STATE_WIDTH, STATE_WIDTH}) {
    for (int first = 0; first < width; first += STRIP_WIDTH) {
      for (int row = 0; row < STATE_WIDTH; ++row) {
        std::copy_n(matrix + row * width + first, STRIP_WIDTH, strips.emplace_back().weights.data());
      }
    }
    matrix += STATE_WIDTH * width;
  }
  return strips;
}

// Lines of an id, a tab and a text. The ids rise to `count` - 1, and may skip one.
std::vector<Text> read_dictionary(const Path& file, std::int64_t count) {
  const Text lines = from_utf8(is_file(file) ? read_file(file) : "");
  std::vector<Text> entries;
  for (const TextView line : split(trim(lines, U"\n"), U"\n")) {
    const Offset tab = find(line, U"\t").value_or(0);
    const std::int64_t id = parse_integer(slice(line, 0, tab)).value_or(-1);
    // An id that does not parse became -1 and fails here, as does one that repeats or falls back.
    // The upper bound also limits the resize below.
    if (id < std::ssize(entries) || id >= count) throw_damaged(file);
    // Skipped ids get empty texts, so that index and id stay equal: with 3 entries and id 4, entry
    // 3 is left empty and the text lands at 4.
    entries.resize(id);
    entries.emplace_back(slice_from(line, tab + 1));
  }
  if (std::ssize(entries) != count) throw_damaged(file);
  return entries;
}

// The model was trained on ASCII punctuation; folding to it is worth 10 to 15 points of F1.
char32_t fold(char32_t c) {
  // The two strings pair up by position, so they must stay equally long: 【 is at index 7, and so
  // is [.
  constexpr TextView wide = U"。、“”‘’—【】《》";
  constexpr TextView ascii = U".,\"\"''-[]<>";
  const auto index = wide.find(c);
  return index == TextView::npos ? to_half_width(c) : ascii[index];
}

// What the model is shown, a character each. It knows no blank, and takes what it does not know for part of a
// name. So blanks that part two words become one comma, and those that only pad (王 磊, 3 月) are left out.
Ranges input_units(TextView sentence) {
  const auto han_at = [&](Offset at) { return is_han(char_at(sentence, at)); };
  Ranges units;
  for (Offset start = 0, end = 1; start < length(sentence); start = end++) {
    const bool blank = is_space(sentence[start]);
    while (blank && is_space(char_at(sentence, end))) ++end;
    // Two Han characters are needed on each side. In 张三 李四 the blank at 2 has them at 0, 1, 3 and
    // 4, so it stays as the unit {2, 3}. Near the ends this asks `char_at` for offsets outside the
    // sentence.
    const bool parts_words = han_at(start - 2) && han_at(start - 1) && han_at(end) && han_at(end + 1);
    if (!blank || parts_words) units.push_back({start, end});
  }
  return units;
}

struct TagMeaning {
  bool opens_token = true;
  WordClass word_class = WordClass::Function;
  std::string_view entity_label;
};

// "nr-B", "v-I", "O".
TagMeaning meaning_of(TextView tag) {
  static const std::map<TextView, std::string_view> labels{{U"PER", "PER"},  {U"nr", "PER"},  {U"ORG", "ORG"},
                                                           {U"nt", "ORG"},   {U"LOC", "LOC"}, {U"ns", "LOC"},
                                                           {U"TIME", "TIME"}};
  static const std::pair<TextView, WordClass> classes[] = {{U" PER nr ORG nt LOC ns nz nw ", WordClass::Name},
                                                           {U" n vn an s ", WordClass::Noun},
                                                           {U" v vd ", WordClass::Verb},
                                                           {U" a ad ", WordClass::Adjective},
                                                           {U" m q t TIME ", WordClass::Number},
                                                           {U" w O ", WordClass::Punctuation}};

  const TextView kind = split(tag, U"-").front();
  TagMeaning meaning{.opens_token = !tag.ends_with(U"-I")};
  if (const auto label = labels.find(kind); label != labels.end()) meaning.entity_label = label->second;
  for (const auto& [kinds, word_class] : classes) {
    // The blanks around the kind make it match whole entries only: " n " is not found in " nr ".
    if (contains(kinds, concat(U" ", kind, U" "))) meaning.word_class = word_class;
  }
  return meaning;
}

// Chosen at run time, because an x86-64 processor need not have AVX2 or FMA. The kernels must
// share one signature, or `auto*` could not be deduced.
auto* fastest_kernel() {
#ifdef __x86_64__
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return &best_tags_avx2;
#endif
  return &best_tags_portable;
}

class Tagger : public Model {
public:
  explicit Tagger(const Path& folder) {
    check_config(folder / "config.json");
    load_vocabulary(folder / "word.dic");
    for (const Text& tag : read_dictionary(folder / "tag.dic", TAG_COUNT)) tags_.push_back(meaning_of(tag));
    load_network(folder);
  }

  ModelOutput run(std::span<const TextView> sentences) const override {
    ModelOutput output;
    for (const TextView sentence : sentences) {
      // Every sentence gets its entry in both lists, even an empty one, so the output lines up
      // with the input by index.
      tag(sentence, output.tokens.emplace_back(), output.entities.emplace_back());
    }
    return output;
  }

private:
  static void check_config(const Path& file) {
    // An unreadable config becomes an empty value, which fails the comparison below like a wrong
    // one. The order of the tasks counts.
    const Json config = read_json_object(file).value_or(Json());
    if (member(config, "architecture") != "bigru_crf" ||
        member(config, "tasks") != Json::array({HANLP_TOK_TASK_KEY, HANLP_NER_TASK_KEY})) {
      throw_damaged(file);
    }
  }

  void load_vocabulary(const Path& file) {
    const std::vector<Text> words = read_dictionary(file, VOCABULARY_SIZE);
    for (int id = 0; id < std::ssize(words); ++id) {
      // Input is looked up one character at a time, so longer entries are of no use here, apart
      // from the OOV entry, whose id stands for every unknown character.
      if (words[id].size() == 1) character_ids_[words[id][0]] = id;
      if (words[id] == U"OOV") unknown_id_ = id;
    }
    if (unknown_id_ < 0) throw_damaged(file);
  }

  void load_network(const Path& folder) {
    const auto load = [&](const std::string& name, std::size_t count) {
      return weights_.emplace_back(read_weights(folder / name, count)).data();
    };
    network_.embeddings = load("word_emb", VOCABULARY_SIZE * STATE_WIDTH);
    for (int i = 0; i < 4; ++i) {
      const std::string fc = "fc_" + std::to_string(i);
      const std::string gru = "gru_" + std::to_string(i);
      float* bias = load(fc + ".b_0", GATE_WIDTH);
      const float* gru_bias = load(gru + ".b_0", GATE_WIDTH);
      // Adds the second bias into the buffer of the first, so the kernel gets a single bias for
      // each direction.
      std::transform(bias, bias + GATE_WIDTH, gru_bias, bias, std::plus());
      // Directions 0 and 1 take inputs as wide as an embedding; 2 and 3 take twice that, like the
      // emission layer.
      const int input_width = i < 2 ? STATE_WIDTH : 2 * STATE_WIDTH;
      // Must be filled before the next statement takes the address of its first row, and not be
      // resized afterwards.
      recurrences_[i] = read_recurrence(folder / (gru + ".w_0"));
      network_.directions[i] = {load(fc + ".w_0", input_width * GATE_WIDTH), bias,
                                recurrences_[i].front().weights.data()};
    }
    network_.emission = load("fc_4.w_0", 2 * STATE_WIDTH * TAG_COUNT);
    network_.emission_bias = load("fc_4.b_0", TAG_COUNT);
    network_.transitions = load("crfw", (TAG_COUNT + 2) * TAG_COUNT);
  }

  void tag(TextView sentence, std::vector<Token>& tokens, std::vector<NamedEntity>& entities) const {
    const Ranges units = input_units(sentence);
    if (units.empty()) return;
    std::vector<int> characters;
    for (const Range unit : units) {
      const char32_t c = sentence[unit.start];
      // A blank that `input_units` kept is shown to the network as a comma.
      const auto id = character_ids_.find(is_space(c) ? U',' : fold(c));
      characters.push_back(id == character_ids_.end() ? unknown_id_ : id->second);
    }
    std::vector<int> tags(units.size());
    best_tags_(network_, characters.data(), static_cast<int>(units.size()), tags.data());

    // The first unit opens a token whatever its tag. With the tags nr-B, nr-I, v-B, `end` moves
    // from 1 to 2, units 0 and 1 form a token, and the next one starts at 2.
    for (std::size_t first = 0, end = 1; first < units.size(); first = end++) {
      while (end < units.size() && !tags_[tags[end]].opens_token) ++end;
      const TagMeaning& meaning = tags_[tags[first]];
      if (!meaning.entity_label.empty()) {
        // Runs before the token is added, so the current size is that token's index; an entity
        // always spans exactly one token.
        entities.push_back({std::string(meaning.entity_label), {std::ssize(tokens), std::ssize(tokens) + 1}});
      }
      // Cut from the original sentence, so a blank that was left out between two units of a token
      // is still in its text.
      tokens.push_back({slice(sentence, units[first].start, units[end - 1].end), meaning.word_class});
    }
  }

  decltype(fastest_kernel()) best_tags_ = fastest_kernel();
  std::unordered_map<char32_t, int> character_ids_;
  int unknown_id_ = -1;
  std::vector<TagMeaning> tags_;
  // Owns the floats that `network_` points into, so the buffers must live and stay put as long as
  // it does.
  std::deque<std::vector<float>> weights_;
  std::array<std::vector<StripRow>, 4> recurrences_;
  Network network_{};
};

}  // namespace

std::unique_ptr<Model> load_tagger(const Path& model_dir) {
  return std::make_unique<Tagger>(model_dir);
}

}  // namespace velmora::nlp
