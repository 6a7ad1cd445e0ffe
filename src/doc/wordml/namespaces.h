// The XML vocabularies of a Word package.
#pragma once

#include <string_view>

namespace velmora::wordml {

inline constexpr char NS_W[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr char NS_W_STRICT[] = "http://purl.oclc.org/ooxml/wordprocessingml/main";
inline constexpr char NS_W14[] = "http://schemas.microsoft.com/office/word/2010/wordml";
inline constexpr char NS_W15[] = "http://schemas.microsoft.com/office/word/2012/wordml";
inline constexpr char NS_W16CID[] = "http://schemas.microsoft.com/office/word/2016/wordml/cid";
inline constexpr char NS_MC[] = "http://schemas.openxmlformats.org/markup-compatibility/2006";
inline constexpr char NS_REL[] = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr char NS_CT[] = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr char XML_NS[] = "http://www.w3.org/XML/1998/namespace";

// The transitional and the strict form of a namespace are one vocabulary.
enum class Ns {
  None,  // most attributes outside WordprocessingML
  W,
  W15,
  Math,
  Drawing,
  Chart,
  Compatibility,
  Relationships,
  Standard,  // any other vocabulary of the format
  Foreign,   // somebody's own
};

Ns vocabulary_of(std::string_view uri);

}  // namespace velmora::wordml
