// English wording that looks like the name of an organisation.
#include "core/anonymization/rules/entity_scope/entity_scope.h"

namespace velmora::rules {
namespace {

// National Standards of China, the People's Republic of
const Regex RE_NON_SENSITIVE_STD_AUTHORITY_EN{
    UR"((?i)^(?:the\s+)?state\s+authorities\s+of\s+standardization)"
    UR"((?:\s+of\s+the\s+people[’']?s\s+republic\s+of\s+china)?$)"};
// "of China" is the one addition allowed; a standard named after another body does not match.
const Regex RE_NON_SENSITIVE_INDUSTRY_STANDARD_EN{UR"((?i)^industry\s+standards?(?:\s+of\s+china)?$)"};
// The country may be cut short, so "National Standards of the People's Republic" matches without
// "of China".
const Regex RE_NON_SENSITIVE_NATIONAL_STANDARD_EN{
    UR"((?i)^(?:the\s+)?national\s+standards?(?:\s+of\s+(?:china|)"
    UR"(the\s+people[’']?s\s+republic(?:\s+of\s+china)?))?$)"};
// Here the leading "the" is required, unlike in the patterns around it.
const Regex RE_NON_SENSITIVE_STD_ADMIN_CHINA_EN{
    UR"((?i)^the\s+standardization\s+administration\s+of\s+china$)"};
// Covers the word alone or with the full country name after it; "mainland" inside other wording is
// the business of `contains_non_sensitive_mainland_phrase`.
const Regex RE_NON_SENSITIVE_MAINLAND_PRC_EN{
    UR"((?i)^mainland(?:\s+of\s+the\s+people[’']?s\s+republic\s+of\s+china)?$)"};
// The final "China" is optional because a span may stop early, at "People's Republic of". The
// apostrophe may be straight, curly or absent.
const Regex RE_NON_SENSITIVE_PRC_GOVERNING_LAW_EN{
    UR"((?i)^(?:the\s+)?people[’']?s\s+republic\s+of(?:\s+china)?$)"};

// Contact Information, Technical Overview, Release Notes, 12.3 Governing Law
const Regex RE_NON_SENSITIVE_GENERIC_INFORMATION_SECTION_EN{
    UR"((?i)^(?:initial|general|basic|background|preliminary|additional|further|relevant|supporting|)"
    UR"(required|contact|billing|payment|account|registration|product|system|call|caller|technical|)"
    UR"(public|market|usage|operational|clinical|financial|legal|safety|security|network|server|)"
    UR"(hardware|software|installation|configuration|environmental|medical|patient|customer|vendor|)"
    UR"(supplier|employee|employer|session|diagnostic|collect(?:ed|ion)?|delivery|order|shipping|)"
    UR"(warranty|trace|patch|release|log|debug|audit|event|host|disk|memory|user|group|role|policy|)"
    UR"(license|update|build|backup|recovery|migration|deployment|staging|production|runtime|shutdown|)"
    UR"(startup|performance|capacity|cost)\s+information$)"};
// One listed qualifier must stand before "overview". "Technical Overview" matches, while a brand
// in the same place does not, because the first word has to come from the list.
const Regex RE_NON_SENSITIVE_GENERIC_OVERVIEW_SECTION_EN{
    UR"((?i)^(?:technical|general|product|system|support|executive|brief|market|program(?:me)?|project|)"
    UR"(solution|service|feature|architecture|security|operational|strategic|business|functional|)"
    UR"(high[\s-]*level|scope|risk|quality|design|performance|capacity|cost|data|test|status|)"
    UR"(health)\s+overview$)"};
// Two lists are combined freely: each qualifier goes with each document word, so "Release Notes"
// and "Release Checklist" both match. A word added to either list therefore adds a whole row of
// headings; avoid words that are also brands. The lists continue across the string pieces, where a
// | at the end of one piece joins it to the next.
const Regex RE_NON_SENSITIVE_GENERIC_TWO_WORD_DOC_SECTION_EN{
    UR"((?i)^(?:initial|general|basic|background|preliminary|additional|further|relevant|supporting|)"
    UR"(required|billing|payment|account|registration|call|caller|clinical|safety|session|diagnostic|)"
    UR"(collect(?:ed|ion)?|delivery|order|shipping|warranty|trace|patch|release|log|debug|audit|event|)"
    UR"(host|disk|memory|user|group|role|policy|license|update|build|backup|recovery|migration|staging|)"
    UR"(production|runtime|shutdown|startup|non[\s-]*functional|contact|technical|public|market|usage|)"
    UR"(financial|legal|security|network|server|hardware|software|installation|configuration|)"
    UR"(environmental|medical|patient|customer|vendor|supplier|employee|employer|operational|strategic|)"
    UR"(business|functional|executive|brief|program(?:me)?|project|solution|service|feature|)"
    UR"(architecture|data|test|status|health|scope|risk|quality|design|performance|capacity|cost|)"
    UR"(system|product|implementation|deployment|issue|problem|error|known|final|version|change|)"
    UR"(document|revision|privacy)\s+(?:summary|description|details|notes|guidelines|instructions|)"
    UR"(requirements|specifications?|criteria|checklist|workflow|procedure|process|steps|configuration|)"
    UR"(setup|options|settings|parameters|definitions|assumptions|constraints|limitations|exceptions|)"
    UR"(prerequisites|dependencies|references|resources|contacts|appendix|schedule|annex)$)"};
// The clause number is optional and may have several levels: in "12.3 Governing Law" the 12 is the
// first level and .3 the second. "Jurisdiction" may be joined by a semicolon, "and" or "&".
const Regex RE_NON_SENSITIVE_CLAUSE_HEADING_EN{
    UR"((?i)^(?:\d+(?:\.\d+)*)?\s*(?:severability|term|support\s+for\s+mission|)"
    UR"(no\s+transfer\s+of\s+assignment|governing\s+law(?:\s*(?:;|and|&)\s*jurisdiction)?)$)"};

// Trade Secrets, written notice, its Affiliates, IT Policy, the Undersigned
const Regex RE_NON_SENSITIVE_CONFIDENTIAL_TERM_EN{
    UR"((?i)^(?:the\s+)?(?:confidential\s+information|proprietary\s+information|trade\s+secrets?|)"
    UR"(personal\s+data|personal\s+information)$)"};
// Takes the group, its staff, its constitution and its purpose, but no name before "working
// group": a group with a title of its own is not matched.
const Regex RE_NON_SENSITIVE_MEMBER_GOVERNANCE_EN{
    UR"((?i)^(?:(?:working|work)\s+group\s+staff|(?:the\s+)?(?:working|)"
    UR"(work)\s+group(?:'s)?\s+constitution|(?:the\s+)?purpose\s+and\s+business\s+of\s+(?:working|)"
    UR"(work)\s+group|(?:the\s+)?(?:working|work)\s+group)$)"};
// The adjective is required; a bare "notice" does not match.
const Regex RE_NON_SENSITIVE_NOTICE_TERM_EN{UR"((?i)^(?:(?:a|an|the)\s+)?(?:written|formal)\s+notice$)"};
// Cleared as a whole term and not as part of one, so a name that merely contains "and" or "the" is
// unaffected.
const Regex RE_NON_SENSITIVE_EN_FUNCTION_WORD{
    UR"((?i)^(?:THE|A|AN|NOT|AND|OR|BUT|IF|THEN|ELSE|HERE|THERE|WHEREAS|WHEREOF)$)"};
// The trailing group repeats, which lets a chain such as "its Affiliates and Associated Companies"
// match in full. One element that is not generic breaks the chain and the match.
const Regex RE_NON_SENSITIVE_GENERIC_GROUP_COMPANY_EN{
    UR"((?i)^(?:its\s+)?(?:affiliates?|associated\s+compan(?:y|ies)|affiliated\s+compan(?:y|)"
    UR"(ies))(?:\s+and\s+(?:its\s+)?(?:affiliates?|associated\s+compan(?:y|ies)|)"
    UR"(affiliated\s+compan(?:y|ies)))*$)"};
// Only "the" and "policy" ignore case. The word between must be 2 to 10 capitals, so "IT Policy"
// matches but a capitalised name such as "Acme Policy" does not. A (?i) over the whole pattern
// would remove that difference.
const Regex RE_NON_SENSITIVE_POLICY_DOC_EN{UR"(^(?:(?i:the)\s+)?(?:[A-Z]{2,10}\s+)?(?i:policy)$)"};
const Regex RE_NON_SENSITIVE_GOVERNANCE_DOC_EN{UR"((?i)^(?:(?:the)\s+)?(?:bylaws?|by-laws?|constitution)$)"};
// Takes the spelling "undesigned" along with "undersigned", and a possessive ending after either.
const Regex RE_NON_SENSITIVE_MEMBER_PARTY_EN{
    UR"((?i)^(?:(?:the\s+)?(?:undersigned|undesigned)(?:[''\u2019]s)?|(?:the\s+)?undersigned\s+entity|)"
    UR"((?:the\s+)?undersigned\s+party|affiliates?|official\s+member|observing\s+member)$)"};
const Regex RE_NON_SENSITIVE_FREQUENCY_ADVERB_EN{
    UR"((?i)^(?:annually|yearly|monthly|weekly|daily|quarterly|semiannually|semi-annually)$)"};
// A document kind and a title word are both needed: "Privacy Policy" matches, "Policy" alone is
// left to the policy pattern above.
const Regex RE_EN_LEGAL_DOC_TITLE{
    UR"((?i)^(?:member|service|user|license|subscription|platform|privacy|cookie|)"
    UR"(terms?)\s+(?:agreement|policy|terms(?:\s+of\s+service)?|conditions?)$)"};

// Licensed Programs, the Supreme Court, AIGC
const Regex RE_TECH_NON_SENSITIVE_ORG_TERM{
    UR"((?i)^(?:Netscape(?:\s+Navigator)?|Microsoft\s+Internet\s+Explorer|Internet\s+Explorer|)"
    UR"(AVC(?:\s+video)?|(?:the\s+)?Software(?:\s+and\s+Products)?|Programmes?|Programs?|Application|)"
    UR"(Applications|(?:the\s+)?Products|Documentation|Deliverables|Equipment|Hardware|)"
    UR"(Operating\s+Systems?|Systemware|Data\s+Protection|(?:the\s+)?Relevant\s+Personal\s+Data|)"
    UR"((?:the\s+)?Limitation\s+of\s+Liability|(?:the\s+)?Limitation\s+of\s+Liabilities|)"
    UR"(joint\s+ventures|(?:ABC|Customer)\s+of\s+this\s+Agreement|)"
    UR"(affiliates\s*&/or\s+third(?:\s+party)?|(?:the\s+)?(?:[A-Z][A-Za-z0-9]{1,20})"
    UR"(\s+)?Licensed\s+Programs?|(?:the\s+)?New\s+Programs?(?:\s+to\s+Customer)?|)"
    UR"(Maintenance\s+of\s+the\s+Service\s+Agreement|Customer\s+Contact\s+Details|)"
    UR"((?:Any\s+)?Supported\s+Service\s+Activities|Designated\s+Representative|Time\s+and\s+Materials|)"
    UR"(Critical\s+Business\s+Process|Head\s+of\s+Support\s+Services|)"
    UR"(Regional\s+Support\s+Services(?:\s+Manager)?|Director,?\s+Customer\s+Operations|)"
    UR"(Customer\s+Operations|Target\s+Service\s+Restoration|Initial\s+Response|Update\s+Interval|)"
    UR"(Programs\s+to\s+Customer|(?:the\s+)?Service\s+Co-ordinator|(?:the\s+)?ABC\s+Order\s+ID|)"
    UR"(Customer|Community\s+Protection|Trojans?|Conditions|Supported\s+Systems?|Skype|Webex|WhatsApp|)"
    UR"(WeChat|QQ|Telegram|Twitter|Facebook|Instagram|TikTok|Zoom|Teams|LinkedIn|Discord|Slack)$)"};
// "courts of" and "courts of the" match without a place, for spans that stop before it. With
// another place after them they do not match, as the pattern must reach the end of the term.
const Regex RE_NON_SENSITIVE_EN_COURT_OR_TRIBUNAL_ORG{
    UR"((?i)^(?:the\s+)?(?:supreme\s+court(?:\s+of\s+hksar)?|)"
    UR"(courts?\s+of\s+the\s+state\s+of\s+victoria|courts?\s+of\s+the\s+republic\s+of\s+ireland|)"
    UR"(courts?\s+of\s+hksar|courts?\s+of(?:\s+the)?|commonwealth\s+of\s+australia|)"
    UR"(state\s+of\s+victoria)$)"};
// These are pieces of an enumeration taken as one span, such as "hardware, software or network".
const Regex RE_EN_IT_SUPPORT_QUESTIONNAIRE_ORG_SPAN{
    UR"((?i)^(?:hardware\s*,\s*software(?:\s+or\s+network)?|)"
    UR"(software\s*,\s*hardware(?:\s+or\s+network)?|recent\s+software)$)"};
// Case is ignored, so "aigc" matches too; an acronym with anything added to it does not.
const Regex RE_NON_SENSITIVE_ACRONYM{UR"((?i)^(?:AVS|PKS|AIGC|OBE|CDIO)$)"};
const Regex RE_NON_SENSITIVE_ACRONYM_EXT{UR"((?i)^(?:HKSAR)$)"};

// Sort Code, Account Name, Bank, SWIFT报文, Miscellaneous, Draft AVS Standard, implied
const Regex RE_ORG_FALSE_POSITIVE{
    UR"((?i)^(?:cvv|national insurance number|sort code|微信账号|微信号|(?:beneficiary )?bank(?: name)?|)"
    UR"(account(?: name| no\.?| number)?|swift(?: ?code|报文|电文)?)$)"};
const Regex RE_NON_SENSITIVE_LEGAL_TERM_EN{UR"((?i)^independent\s+legal\s+entity$)"};
// Many entries are everyday words such as "party", "division" and "system". They can be listed
// because the anchors demand the whole term: "Party" matches, "Party Supplies Ltd" does not.
// Dropping an anchor here would clear a great many real names.
const Regex RE_NON_SENSITIVE_EN_CONTRACT_BOILERPLATE_ORG{
    UR"((?i)^(?:intellectual\s+property|the\s+intellectual\s+property|other\s+intellectual\s+property|)"
    UR"(intellectual\s+property\s+of\s+the\s+coca[\s-]*cola\s+company|)"
    UR"(intellectual\s+property\s+to\s+company|provisions?|annexure|governed|construed|)"
    UR"(notifications?\s+and\s+deliveries|miscellaneous|arbitration|insurance(?:\s+agency)?|)"
    UR"(guiding(?:\s+principles?)?|supplier(?:\s+guiding\s+principles?)?|)"
    UR"(the\s+terms\s+and\s+conditions|terms\s+and\s+conditions|)"
    UR"(description\s+of\s+services(?:\s+agency)?|agency\s+services|)"
    UR"(description\s+of\s+services(?:\s+agency)?|project\s+scope|the\s+rtm\s+project|)"
    UR"(rtm(?:\s+evaluation|\s+redesign|\s+enhancement)?|route\s+to\s+market|)"
    UR"(the\s+coca[\s-]*cola\s+system|the\s+coca[\s-]*cola\s+china\s+system|)"
    UR"(coca[\s-]*cola\s+china\s+system|the\s+service\s+provider|child\s+labor(?:\s*:\s*agency)?|)"
    UR"(freedom\s+of\s+association\s+and\s+collective\s+bargaining(?:\s*:\s*agency)?|)"
    UR"(health\s+and\s+safety(?:\s*:\s*)?|gifts,?\s+meals\s+and\s+entertainment|)"
    UR"(business\s+and\s+financial\s+records|the\s+immediate\s+consumption|general\s+trade|)"
    UR"(operating\s+unit(?:s)?|project(?:\s+updates)?|bottling\s+operation|bottling\s+head\s+office|)"
    UR"(division|sales\s+and\s+distribution\s+organisation|sales\s+and\s+distribution\s+organization|)"
    UR"(customer\s+service\s+policy|competitive\s+analysis|)"
    UR"(stakeholder\s+interview(?:\s+and\s+analysis)?|urban(?:\s+and\s+rural(?:\s+territories)?)?|)"
    UR"(evaluation\s+to\s+full\s+scale|nartd|sparkling|juice|tea|lactic\s+and\s+water|)"
    UR"(the\s+sparkling,?\s+juice|nsr|obppc|vpo|system|party|services\s+to\s+company|)"
    UR"(company,?\s+agency|none\s+of\s+agency(?:'s|’s)?|anti[\s-]*bribery\s+covenant|)"
    UR"(business\s+conduct\s+for\s+suppliers|code\s+of\s+business\s+conduct|q\d{2})$)"};
const Regex RE_NON_SENSITIVE_AVS_STANDARD_TERM_EN{UR"((?i)^(?:(?:draft|final)\s+)?avs\s+standard$)"};
// Adjectives of warranty clauses. "Express" matches alone, but not as the first word of a
// company's name.
const Regex RE_NON_SENSITIVE_EN_WARRANTY_ADJECTIVE_ORG{UR"((?i)^(?:express|implied|statutory)$)"};
// Overlaps the standards patterns above but also takes "National Standards of", cut off before the
// country, which they do not.
const Regex RE_NON_SENSITIVE_EN_STD_PUBLICATION_TERM_ORG{
    UR"((?i)^(?:stdmii|industrial\s+standards?|national\s+standards?(?:\s+of)?(?:\s+china)?|)"
    UR"(industry\s+standards?)$)"};

// A pattern has no effect on `is_non_sensitive_en_org_term` until it is listed here. The order
// does not change the result, since one match is enough. Each pattern must carry its own ^ and $:
// the caller ties the match to the start alone, so without $ a longer name would be cleared by its
// opening words.
const std::array WHOLE_TERMS{
    &RE_ORG_FALSE_POSITIVE,
    &RE_NON_SENSITIVE_LEGAL_TERM_EN,
    &RE_NON_SENSITIVE_EN_CONTRACT_BOILERPLATE_ORG,
    &RE_NON_SENSITIVE_AVS_STANDARD_TERM_EN,
    &RE_NON_SENSITIVE_EN_WARRANTY_ADJECTIVE_ORG,
    &RE_NON_SENSITIVE_EN_STD_PUBLICATION_TERM_ORG,
    &RE_NON_SENSITIVE_STD_AUTHORITY_EN,
    &RE_NON_SENSITIVE_INDUSTRY_STANDARD_EN,
    &RE_NON_SENSITIVE_NATIONAL_STANDARD_EN,
    &RE_NON_SENSITIVE_STD_ADMIN_CHINA_EN,
    &RE_NON_SENSITIVE_MAINLAND_PRC_EN,
    &RE_NON_SENSITIVE_PRC_GOVERNING_LAW_EN,
    &RE_NON_SENSITIVE_GENERIC_INFORMATION_SECTION_EN,
    &RE_NON_SENSITIVE_GENERIC_OVERVIEW_SECTION_EN,
    &RE_NON_SENSITIVE_GENERIC_TWO_WORD_DOC_SECTION_EN,
    &RE_NON_SENSITIVE_CLAUSE_HEADING_EN,
    &RE_NON_SENSITIVE_CONFIDENTIAL_TERM_EN,
    &RE_NON_SENSITIVE_MEMBER_GOVERNANCE_EN,
    &RE_NON_SENSITIVE_NOTICE_TERM_EN,
    &RE_NON_SENSITIVE_EN_FUNCTION_WORD,
    &RE_NON_SENSITIVE_GENERIC_GROUP_COMPANY_EN,
    &RE_NON_SENSITIVE_POLICY_DOC_EN,
    &RE_NON_SENSITIVE_GOVERNANCE_DOC_EN,
    &RE_NON_SENSITIVE_MEMBER_PARTY_EN,
    &RE_NON_SENSITIVE_FREQUENCY_ADVERB_EN,
    &RE_EN_LEGAL_DOC_TITLE,
    &RE_TECH_NON_SENSITIVE_ORG_TERM,
    &RE_NON_SENSITIVE_EN_COURT_OR_TRIBUNAL_ORG,
    &RE_EN_IT_SUPPORT_QUESTIONNAIRE_ORG_SPAN,
    &RE_NON_SENSITIVE_ACRONYM,
    &RE_NON_SENSITIVE_ACRONYM_EXT,
};

// Applied to the name without white space, so "Non Functional" arrives as "NonFunctional" and
// matches even though the pattern allows no blank.
const Regex RE_NON_FUNCTIONAL{UR"((?i)NFRs?|non-?functional)"};
// Applied to the text after the candidate, which must begin with white space and then a whole
// document word. The \b keeps "steps" from matching in a longer word.
const Regex RE_EN_DOC_META_AFTER_NFR_ORG_PREFIX{
    UR"((?i)^\s+(?:instructions|notes|references|schedule|steps|summary|requirements|description|)"
    UR"(details|specifications?|criteria|checklist|workflow|procedure|process|configuration|setup|)"
    UR"(options|settings|parameters|definitions|assumptions|constraints|limitations|exceptions|)"
    UR"(prerequisites|dependencies|resources|contacts|appendix|schedule|annex|guidelines)\b)"};
// [^\S\r\n] is white space other than a line break, which keeps numeral and title on one line. \S+
// allows a title of one word: "IV. Scope" matches, "IV. Scope of Work" does not. L and C may occur
// inside a numeral, as in "XL.", though `is_en_heading_fragment` refuses a fragment that begins
// with them.
const Regex RE_EN_ROMAN_NUMERAL_HEADING_LINE{UR"((?i)^[IVXLC]{1,8}\.[^\S\r\n]+\S+$)"};

const Regex RE_WHITE_SPACE{UR"(\s+)"};

}  // namespace

Text en_org_frag_without_wrapping_quotes(TextView frag) {
  // Line breaks count as white space too, so a term wrapped over two lines becomes one line with
  // single blanks.
  const Text spaced = RE_WHITE_SPACE.replace(frag, U" ");
  // Blanks go first, so that the quotation marks are at the ends when they are trimmed; straight
  // marks go before curly ones, and the last trim removes blanks that stood inside them. `bare` is
  // a view into `spaced`, which must therefore outlive it.
  TextView bare = trim(trim(trim(trim(spaced), U"'\""), U"‘’“”"));
  // Removing the curly marks can expose a straight one that the earlier step could not reach:
  // “'Policy” becomes 'Policy, and this drops the opening mark.
  if (is_one_of(char_at(bare, 0), U"'\"‘“")) bare = trim(bare.substr(1));
  // Copied into a new Text because `spaced` ends with the function.
  return Text(bare);
}

bool is_non_sensitive_en_org_term(TextView frag) {
  // Needed for more than quotation marks: some patterns, such as the one with "sort code", contain
  // a plain blank, so "Sort  Code" with two blanks matches only after this step.
  const Text term = en_org_frag_without_wrapping_quotes(frag);
  return std::ranges::any_of(WHOLE_TERMS, [&](const Regex* pattern) { return pattern->matches_start(term); });
}

bool is_en_heading_fragment(const Mention& mention) {
  // This branch decides alone: "NFR" without a document word after it is false and never reaches
  // the numeral test.
  if (RE_NON_FUNCTIONAL.matches(mention.name)) {
    return RE_EN_DOC_META_AFTER_NFR_ORG_PREFIX.found_in(mention.right);
  }
  // "C. Smith" and "L. Brown" are more often names than the hundredth and fiftieth heading.
  return is_one_of(char_at(mention.frag, 0), U"IVXivx") &&
         (mention.left.empty() || mention.left.back() == U'\n') &&
         (mention.right.empty() || mention.right.front() == U'\n') &&
         RE_EN_ROMAN_NUMERAL_HEADING_LINE.matches(mention.frag);
}

}  // namespace velmora::rules
