// Names, companies and addresses in Latin letters, which the Chinese model does not know.
#include "core/anonymization/recognizers/company_names.h"
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {
namespace {

constexpr TextView WORD_START = UR"((?<![\p{Latin}0-9@./_-]))";
constexpr TextView NAME_WORD =
    UR"((?:\p{Lu}[\p{Ll}\p{Lu}'’-]{0,24}[\p{Ll}\p{Lu}]|\p{Lu}\.|van|von|de|der|da))";
// Lumière, d'Ombre, (Cayman)
constexpr TextView COMPANY_WORD =
    UR"((?:(?:[dl]['’])?[\p{Lu}0-9][\p{Latin}0-9&'’.-]{0,24}+|\(\p{Lu}[\p{Latin} ]{1,20}\)))";
constexpr TextView STREET_WORD =
    U"(?:Street|St|Road|Rd|Avenue|Ave|Boulevard|Blvd|Drive|Dr|Lane|Way|Place|Square|Terrace|Crescent|Close|Parkway|"
    U"Highway|Plaza|Tower|Building|Centre|Center|Park|Quay)";
// Suite 1200, 18/F, Tower B, Pudong New Area, CA 94105
constexpr TextView ADDRESS_PIECE =
    UR"((?:No\. ?)?[\p{Lu}0-9#][\p{Latin}0-9'’/#-]{0,24}+(?: (?!(?i:tel|fax|phone|e-?mail|)"
    UR"(attn)\b)(?:[\p{Lu}0-9][\p{Latin}0-9'’/-]{0,24}+|of)){0,5})";

// The parts of an address abroad, which may hold the small words of a street's name: 12 rue de la Paix,
// 1-2-3 Marunouchi, PO Box 309, Grand Cayman KY1-1104
constexpr TextView FOREIGN_ADDRESS_WORD =
    UR"((?:(?:d'|l')?[\p{Lu}0-9#][\p{Latin}0-9'’/#.-]{0,24}+|(?:of|the|de|du|des|la|le|les|di|del|della|)"
    UR"(da|do|dos|van|von|der|den|am|an|im|rue|avenue|boulevard|bd|place|chemin|allée|quai|route|impasse|)"
    UR"(cours|via|viale|calle|avenida|rua)(?![\p{Latin}])))";
// The country that ends such an address.
constexpr TextView COUNTRY =
    UR"((?:USA|U\.S\.A\.?|United States(?: of America)?|UK|U\.K\.|United Kingdom|Great Britain|England|)"
    UR"(Scotland|Wales|(?:Northern )?Ireland|Germany|Deutschland|France|Italy|Italia|Spain|España|Portugal|)"
    UR"((?:The |the )?Netherlands|Belgium|Luxembourg|Switzerland|Schweiz|Suisse|Austria|Österreich|Sweden|)"
    UR"(Norway|Denmark|Finland|Poland|Czech Republic|Hungary|Greece|Cyprus|Malta|Turkey|Russia|Israel|Egypt|)"
    UR"(South Africa|(?:the )?United Arab Emirates|UAE|Saudi Arabia|Qatar|India|Japan|)"
    UR"((?:South |Republic of )?Korea|Singapore|Malaysia|Thailand|Vietnam|Viet Nam|Indonesia|)"
    UR"((?:the )?Philippines|Australia|New Zealand|Canada|Mexico|Brazil|Argentina|Chile|Panama|)"
    UR"((?:the )?(?:Cayman|British Virgin|Marshall) Islands|BVI|Bermuda|(?:the )?Bahamas|Jersey|Guernsey|Isle of Man|Gibraltar|Liechtenstein|Monaco|)"
    UR"(Mauritius|Seychelles|Samoa|Labuan|P\. ?R\. ?China|China|PRC|Hong Kong(?: SAR)?|Macau|Macao|Taiwan))";

const Text FULL_NAME = concat(NAME_WORD, U"(?: ", NAME_WORD, U"){0,3}");
// No. 88 Keyuan Road, 500 Market Street
const Text NUMBER_AND_STREET =
    concat(UR"((?:No\. ?)?[0-9]{1,5}[A-Z]?,? (?:[\p{Lu}0-9][\p{Latin}'’-]{0,24}+ ){1,4})", STREET_WORD);
// Königsallee 92a, Keizersgracht 123, Via Roma 12, 45 avenue des Champs-Élysées, then 40212 Düsseldorf or
// 1015 CJ Amsterdam. A four-digit postcode that could be a year does not count.
constexpr TextView STREET_ENDING =
    U"(?:straße|strasse|str\\.|weg|platz|allee|gasse|ring|damm|ufer|chaussee|markt|graben|straat|gracht|laan|"
    U"plein|kade|singel|vej|gade|gatan|vägen|veien)";
constexpr TextView STREET_LEADING =
    U"(?i:rue|avenue|boulevard|bd|place|quai|chemin|allée|impasse|route|cours|via|viale|corso|piazza|calle|"
    U"avenida|rua|plaza|paseo)";
const Text STREET_AND_NUMBER = concat(
    UR"((?:\p{Lu}[\p{Latin}'’.-]{0,30}?)", STREET_ENDING, U"|", STREET_LEADING, U"(?: ", FOREIGN_ADDRESS_WORD,
    UR"(){1,5}),? [0-9]{1,4}[a-z]?(?:[-/][0-9]{1,4})?|[0-9]{1,4}(?: ?bis| ?ter)?,? )", STREET_LEADING,
    U"(?: ", FOREIGN_ADDRESS_WORD, U"){1,5}");
constexpr TextView POSTCODE_AND_TOWN =
    UR"((?:[A-Z]{1,2}-)?(?:[0-9]{5}|(?!19|20)[0-9]{4}(?: [A-Z]{2})?) \p{Lu}[\p{Latin}'’-]+)"
    UR"((?: (?!(?i:tel|fax|phone|e-?mail|attn)\b)\p{Lu}[\p{Latin}'’-]+){0,2})";
// 2-8-1 Nishi-Shinjuku, Shinjuku-ku, Tokyo 163-8001
constexpr TextView JAPANESE_ADDRESS =
    UR"([0-9]{1,4}(?:-[0-9]{1,4}){1,3},? \p{Lu}[\p{Latin}-]+)"
    UR"((?:, ?\p{Lu}\p{Ll}+-(?:ku|shi|cho|machi|gun|mura))++)"
    UR"((?:, ?\p{Lu}[\p{Latin}-]+(?: [0-9]{3}-[0-9]{4})?)?)";
const Text FOREIGN_ADDRESS_PIECE = concat(FOREIGN_ADDRESS_WORD, U"(?: ", FOREIGN_ADDRESS_WORD, U"){0,6}+");

const Regex RE_COMPANY{concat(WORD_START, U"(?:", COMPANY_WORD, U" (?:(?:&|of) )?){0,7}", COMPANY_WORD,
                              U",? ", LATIN_LEGAL_FORM, U"|", WORD_START, U"(?:Bank|University) of(?: ",
                              COMPANY_WORD, U"){1,3}")};
// ABC Technology 有限公司: Latin words before a Chinese legal form, which the lexicon then finds.
const Regex RE_COMPANY_BEFORE_CHINESE_FORM{
    concat(WORD_START, U"(?:", COMPANY_WORD, U" (?:(?:&|of) )?){0,7}", COMPANY_WORD, UR"((?= ?\p{Han}))")};
const Regex RE_NAME_AFTER_CUE{
    concat(UR"((?:(?<![A-Za-z])(?:(?:Mr|Mrs|Ms|Miss|Dr|Prof)\.? |Dear |(?i:name|by|attn|attention|contact|)"
           UR"(contact person|representative|signatory|witness|signature) ?[:\t]|represented by )|)"
           UR"((?:代表人?|联系人|姓名|负责人|签字|签名)\)?[:\t为])[ \t_]{0,24}+(?:/s/ )?(?:(?:Mr|Mrs|Ms|)"
           UR"(Dr)\.? )?(?<value>)",
           FULL_NAME, U")")};
const Regex RE_CAPITALISED_RUN{
    concat(WORD_START, UR"((?=\p{Lu}))", NAME_WORD, U"(?: ", NAME_WORD, U"){0,7}(?![\\p{Latin}@])")};
const Regex RE_COUNTRY_LAST_ADDRESS{concat(WORD_START, UR"((?=[\p{Lu}0-9#])(?:)", FOREIGN_ADDRESS_PIECE,
                                           U", ?){2,8}", COUNTRY, UR"((?: [0-9]{4,6})?(?![\p{Latin}0-9]))")};
// The house number, floor or postcode without which a list of places is no address: 309, KY1-1104, 12/F,
// SW1A 2AA, 88 Queen's Road
const Regex RE_ADDRESS_NUMBER{
    UR"((?<![\p{Latin}0-9])(?:[0-9]{3,}|[A-Z]{1,3}[0-9]{1,4}[A-Z]?|[0-9]{1,3}/F)(?![a-z])|)"
    UR"(^ ?[0-9]{1,5}[A-Za-z]? \p{L})"};
// The lines of an address that a letterhead writes one under the other: a street, a town with its postcode, a
// country.
const Regex RE_STREET_LINE{concat(U" *(?:", STREET_AND_NUMBER, U"|", JAPANESE_ADDRESS, U"|",
                                  NUMBER_AND_STREET, UR"(\.?|(?:P\. ?O\. ?|PO )Box [0-9]{1,6}) *)")};
const Regex RE_TOWN_LINE{
    concat(U" *(?:", POSTCODE_AND_TOWN,
           UR"(|\p{Lu}[\p{Latin}'’-]+(?: \p{Lu}[\p{Latin}'’-]+){0,2},? (?:[A-Z]{2,3} )?(?:[0-9]{3}-[0-9]{4}|)"
           UR"([0-9]{5}(?:-[0-9]{4})?|[0-9]{4}|[A-Z]{1,2}[0-9][A-Z0-9]? ?[0-9][A-Z]{2}|)"
           UR"([A-Z]{2}[0-9]-[0-9]{4})) *)")};
const Regex RE_COUNTRY_LINE{concat(U" *", COUNTRY, UR"(\.? *)")};
// Orders 1001, 1002, 1003 are no places.
const Regex RE_PLACE_WORD{UR"(\p{L}{2})"};
// Section 5, Paragraph 2 of a list refers to the contract; Acme Ltd is the party at the address.
const Regex RE_REFERENCE{
    UR"(^ ?(?i:section|clause|article|paragraph|schedule|annex|appendix|exhibit|item|page|chapter|part|)"
    UR"(version|order|invoice|anlage|artikel)\b)"};

bool is_no_reference(TextView address) {
  return !RE_REFERENCE.found_in(address);
}

const Regex RE_TITLE_CASE{UR"(\p{Lu}\p{Ll}{2,})"};
const Regex RE_ENGLISH_PROSE{UR"([a-z],? [A-Za-z])"};
const Regex RE_PINYIN{
    UR"((?:(?:[zcs]h|[bpmfdtnlgkhjqxrzcsyw])(?:iang|iong|uang|ang|eng|ing|ong|iao|ian|uai|uan|ai|ei|)"
    UR"(ao|ou|an|en|in|un|ia|ie|iu|ua|uo|ui|ue|[aoeiuv])[-']?){1,2})"};

const PatternRule PLAIN_RULES[] = {
    // Keller先生
    {Entity::Person, SHAPED, Regex{concat(WORD_START, FULL_NAME, U"(?= ?(?:先生|女士|小姐|博士))")}},
    // Suite 1200, 500 Market Street, San Francisco, CA 94105
    {Entity::Location, SHAPED,
     Regex{concat(
         WORD_START,
         U"(?:(?=Room|Rm|Suite|Unit|Flat|Floor|Level|Building|Tower|Block|[0-9]{1,3}(?:/?F|[a-z]{2} Floor))",
         ADDRESS_PIECE, U", ?(?:", ADDRESS_PIECE, UR"(, ?){0,3}?)?(?:)", NUMBER_AND_STREET,
         UR"((?![a-z])(?: \p{Lu}\p{Ll}+)?|\p{Lu}\p{Ll}{2,24}(?:straße|strasse|weg|platz) [0-9]{1,4})(?:\.?, ?)",
         ADDRESS_PIECE, U"){0,6}")}},
    {Entity::Location, SHAPED,
     Regex{concat(WORD_START, STREET_AND_NUMBER, U", ?", POSTCODE_AND_TOWN, U"(?:, ?", ADDRESS_PIECE,
                  U"){0,2}")},
     is_no_reference},
    {Entity::Location, SHAPED, Regex{concat(WORD_START, JAPANESE_ADDRESS)}},
    {Entity::Location, LABELLED,
     Regex{concat(UR"((?:(?<![A-Za-z])(?<![Mm]ail )(?i:address|registered office|place of business)|地址|)"
                  UR"(住所)(?: ?[:\t]| at| is)[ \t]{0,8}+(?<value>)",
                  ADDRESS_PIECE, UR"((?:\.?, ?)", ADDRESS_PIECE, U"){1,8})")}},
};

// 1-2-3 Marunouchi, Chiyoda-ku, Tokyo 100-0005, Japan; PO Box 309, Ugland House, Grand Cayman, KY1-1104,
// Cayman Islands: the parts before a country, from the first that is neither a party nor a reference.
void add_country_last_addresses(TextView text, Spans& spans) {
  for (const Range match : RE_COUNTRY_LAST_ADDRESS.find_ranges(text)) {
    const Ranges pieces = split_ranges(slice(text, match), U",");
    auto first = pieces.begin();
    for (auto piece = pieces.begin(); piece + 1 != pieces.end(); ++piece) {
      const TextView part = slice(text, piece->shifted(match.start));
      if (RE_REFERENCE.found_in(part) || has_latin_legal_form(part)) first = piece + 1;
    }
    const Range address{match.start + first->start, match.end};
    const auto named = std::count_if(first, pieces.end() - 1, [&](Range piece) {
      return RE_PLACE_WORD.found_in(slice(text, piece.shifted(match.start)));
    });
    if (named < 2 || !RE_ADDRESS_NUMBER.found_in(slice(text, address))) continue;
    spans.push_back({trim_range(text, address), Entity::Location, SHAPED});
  }
}

// Lindenallee 42 | 20259 Hamburg | Deutschland, each on its line: a town with its postcode and a street
// beside it make the lines around them an address.
void add_address_lines(TextView text, Spans& spans) {
  enum class Line { Other, Street, Town, Country };
  const Ranges lines = split_ranges(text, U"\n");
  std::vector<Line> kinds;
  for (const Range line : lines) {
    const TextView content = slice(text, line);
    kinds.push_back(RE_STREET_LINE.matches(content)    ? Line::Street
                    : RE_TOWN_LINE.matches(content)    ? Line::Town
                    : RE_COUNTRY_LINE.matches(content) ? Line::Country
                                                       : Line::Other);
  }
  for (std::size_t first = 0; first < lines.size();) {
    std::size_t end = first;
    while (end < lines.size() && kinds[end] != Line::Other) ++end;
    const auto run = std::span(kinds).subspan(first, end - first);
    if (std::ranges::count(run, Line::Street) > 0 && std::ranges::count(run, Line::Town) > 0) {
      for (std::size_t i = first; i < end; ++i)
        spans.push_back({trim_range(text, lines[i]), Entity::Location, SHAPED});
    }
    first = end + 1;
  }
}

// The words of `range` without the contract words at its start: Northwind Ltd. of The Seller Northwind Ltd.
Ranges name_words(const Passage& passage, Range range) {
  Ranges words;
  for (const Range word : split_ranges(slice(passage.text, range), U" ")) {
    const Text spelling = to_lower(trim(slice(passage.text, word.shifted(range.start)), U",."));
    if (!words.empty() || !passage.lexicon.contract_words.contains(spelling))
      words.push_back(word.shifted(range.start));
  }
  return words;
}

// From the first of `words` up to the next contract word.
Range leading_name(const Passage& passage, std::span<const Range> words) {
  Range name = words.front();
  for (const Range word : words.subspan(1, std::min<std::size_t>(words.size() - 1, 3))) {
    if (passage.lexicon.contract_words.contains(to_lower(slice(passage.text, word)))) break;
    name.end = word.end;
  }
  return name;
}

// John Smith, Wang Xiaoming, Xiaoming Wang; and the cities among the other capitalised words.
void add_listed_names(const Passage& passage, const Ranges& words, Spans& spans) {
  const EnglishLexicon& lexicon = passage.lexicon;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Range pair{words[i].start, words[std::min(i + 1, words.size() - 1)].end};
    const Text first = to_lower(slice(passage.text, words[i]));
    const Text second = to_lower(slice(passage.text, words[i].end + 1, pair.end));
    if (lexicon.places.contains(first) || lexicon.places.contains(concat(first, U" ", second))) {
      spans.push_back({lexicon.places.contains(first) ? words[i] : pair, Entity::Location, LIKELY});
    } else if (lexicon.given_names.contains(first) && !second.empty()) {
      const Range name = leading_name(passage, std::span(words).subspan(i));
      if (name != words[i]) spans.push_back({name, Entity::Person, LIKELY});
    } else if ((lexicon.pinyin_surnames.contains(first) && RE_PINYIN.matches(second)) ||
               (lexicon.pinyin_surnames.contains(second) && RE_PINYIN.matches(first))) {
      spans.push_back({pair, Entity::Person, LIKELY});
    }
  }
}

// Veritrust Inspection Services, Khalid Mansour: capitalised words of which one is in no dictionary. A single
// one amid Chinese is more often a product (Linux).
void add_unknown_name(const Passage& passage, const Ranges& words, Spans& spans) {
  if (words.empty()) return;
  const Range name = leading_name(passage, words);
  const auto is_unknown = [&](TextView word) {
    const Text spelling = to_lower(word);
    return RE_TITLE_CASE.matches(word) && !passage.lexicon.is_common_word(spelling) &&
           !passage.lexicon.contract_words.contains(spelling) && !passage.lexicon.places.contains(spelling);
  };
  const auto parts = split(slice(passage.text, name), U" ");
  const auto unknown = std::ranges::count_if(parts, is_unknown);
  if (unknown == 0 || (parts.size() == 1 && !RE_ENGLISH_PROSE.found_in(around(passage.text, name, 8, 8))))
    return;
  spans.push_back({name,
                   parts.size() > 1 && unknown == std::ssize(parts) ? Entity::Person : Entity::Organization,
                   GUESSED});
}

}  // namespace

Spans recognize_english(const Passage& passage) {
  const TextView text = passage.text;
  Spans spans = apply_rules(text, PLAIN_RULES);
  add_country_last_addresses(text, spans);
  add_address_lines(text, spans);
  for (const Range company : RE_COMPANY.find_ranges(text)) {
    const Ranges words = name_words(passage, company);
    if (slice(text, company).starts_with(U"Bank of"))
      spans.push_back({company, Entity::Organization, SHAPED});
    if (words.size() >= 2)
      spans.push_back({{words.front().start, company.end}, Entity::Organization, SHAPED});
  }
  for (const Range latin : RE_COMPANY_BEFORE_CHINESE_FORM.find_ranges(text)) {
    const Offset form_start = latin.end + (char_at(text, latin.end) == U' ' ? 1 : 0);
    const Offset form = LEGAL_FORMS.prefix_of(slice_from(text, form_start));
    const Ranges words = name_words(passage, latin);
    if (form > 0 && !words.empty())
      spans.push_back({{words.front().start, form_start + form}, Entity::Organization, CHECKED});
  }
  for (const Match& cued : RE_NAME_AFTER_CUE.find_all(text)) {
    const Ranges words = name_words(passage, cued.range(U"value"));
    if (!words.empty() && words.front().start == cued.range(U"value").start)
      spans.push_back({leading_name(passage, words), Entity::Person, SHAPED});
  }
  for (const Range run : RE_CAPITALISED_RUN.find_ranges(text)) {
    const Ranges words = name_words(passage, run);
    add_listed_names(passage, words, spans);
    add_unknown_name(passage, words, spans);
  }
  return spans;
}

}  // namespace velmora::recognizers
