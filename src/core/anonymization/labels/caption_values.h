// Masks what stands after a field label and detection missed. Each function returns the replacements that it
// was given together with its own, which overlap no other. A value that is masked here is also masked where
// it stands again without its label, and a value that has a placeholder keeps it.
//
// `parts` are the paragraphs and cells of the document, as ranges of its source.
#pragma once

#include "core/anonymization/substituted_text.h"

namespace velmora::labels {

// Before substitution: postal addresses, postal codes, fax and hotline numbers and banks. The addresses take
// the first numbers of their tag, and the others move up.
Replacements supplement_flat_text_labeled_replacements(TextView text, Replacements replacements,
                                                       Language language);

// 法定地址为[      ] gets an address placeholder.
Replacements fill_blank_legal_address_slots(const SubstitutedText& masked, const Ranges& parts,
                                            Language language);
// Whether `original` is such a slot, which has no place in a mapping.
bool is_blank_slot(TextView original);

// After substitution: the postal codes, fax and hotline numbers and banks that still stand in clear. A postal
// code takes the number after the 单位地址 of its part, and the other addresses move up.
Replacements mask_caption_value_text_parts(const SubstitutedText& masked, const Ranges& parts,
                                           Language language);

}  // namespace velmora::labels
