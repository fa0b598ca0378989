// The error table and its alert.
#include "core/ErrorReport.h"

#include "core/HostAlert.h"
#include "core/StringUtils.h"

#include "AIServiceSuites.h"

#include <cstring>

namespace zlk {

namespace {
constexpr char kOutOfMemory[] = "The filter cannot complete because there isn\u2019t enough memory (RAM) available.";
constexpr char kFileNotFound[] = "File not found";
constexpr char kUnknownError[] = "Unknown error.";
} // namespace

const ErrorMessage zlkError[] = {
    {-108, kOutOfMemory},
    {271, kOutOfMemory},
    {'SEGM', "The filter cannot complete because a path has too many anchor points."},
    {'NESS', "The filter cannot complete because a layer is locked or invisible."},
    {'!sel', "You must select a path first."},
    {'fLtP', "For type on a path, select only the path."},
    {'iNtP', "Your selection includes the text path."},
    {'iUnT', "The selection includes a locked or hidden object within the group."},
    {'AqsF', ""},
    {'ioEr', "The files necessary to start Kelvara cannot be found or are not readable."},
    {'ELIO', "Your selection includes unrelated objects which cannot be processed."},
    {'UnEx', "A path with more than a basic Appearance (including compound shapes as a result of applying "
             "pathfinder effects) must be expanded first by selecting the Expand Appearnce command."},
    {'TsUW', "The unit is too small."},
    {'!imP', kFileNotFound},
    {'!exP', kFileNotFound},
    {'spSt', "Import (Export) cannot be done between the same files."},
    {'!eOF', "End of file"},
    {'!oPn', "Can't open file"},
    {'DOC?', "Document not found"},
    {'xxxx', kUnknownError},
    {0, nullptr},
};

namespace {

// The alert's message part holds at most this many bytes (the code line comes on top).
constexpr std::size_t kMaxErrorMessageBytes = 239;

// Codes between these are small numbers (host codes such as -108), shown in decimal.
constexpr AIErr kSmallestDecimalCode = -65536;
constexpr AIErr kLargestDecimalCode = 65535;

std::string codeText(AIErr code)
{
    if (code >= kSmallestDecimalCode && code <= kLargestDecimalCode)
        return std::to_string(code);
    std::string text(4, '?');
    auto bits = static_cast<ai::uint32>(code);
    for (int i = 0; i < 4; ++i) {
        auto c = static_cast<unsigned char>(bits >> (8 * (3 - i)));
        // A byte that is not printable ASCII would make the alert's text invalid UTF-8 (or end
        // it early); it shows as '?'.
        if (c >= 0x20 && c < 0x7F)
            text[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    return text;
}

} // namespace

std::string error_text(AIErr code)
{
    if (code == kNoErr || code == kCanceledErr)
        return {};
    char message[kMaxErrorMessageBytes + 1] = "";
    for (const ErrorMessage* row = zlkError; row->code != 0; ++row) {
        if (row->code == code) {
            std::strncpy(message, row->message, kMaxErrorMessageBytes);
            message[kMaxErrorMessageBytes] = '\0';
            // A cut must not leave half a character.
            if (std::strlen(row->message) > kMaxErrorMessageBytes)
                adjustMultiByteStrTail(message, kAIUTF8CharacterEncoding, false);
            break;
        }
    }
    std::string text = message[0] ? message : kUnknownError;
    text += '\n';
    text += codeText(code);
    return text;
}

void report_error(AIErr code)
{
    std::string text = error_text(code);
    if (!text.empty())
        kv::showMessageAlert(text);
}

} // namespace zlk
