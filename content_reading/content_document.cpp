/*
 * Parses one file of a content folder into a document, and on failure tells a file that is absent
 * from one that cannot be read.
 */
#include "content_reading/content_document.h"

#include <utility>

namespace Pegloom::ContentReading {

Result<ContentDocument> ContentDocument::Read(const ContentFolder& folder, const std::string& file) {
    ContentDocument document{file, {}};
    std::string error;
    if (folder.ReadJson(file, document.json, error)) return document;
    return Failed(folder.Exists(file) ? std::move(error) : "is missing");
}

}  // namespace Pegloom::ContentReading
