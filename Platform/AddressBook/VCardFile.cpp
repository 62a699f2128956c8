#include "Platform/AddressBook/VCardFile.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>
#include <string_view>
#include <utility>

namespace pf::ab {

namespace {

constexpr size_t kMaxLine = 8u << 20;  // a longer property is dropped whole, not kept in memory

const std::vector<std::pair<const char*, std::vector<std::string>>>& labelTypes() {
    static const std::vector<std::pair<const char*, std::vector<std::string>>> map = {
        {labels::HomeFAX, {"HOME", "FAX"}}, {labels::WorkFAX, {"WORK", "FAX"}}, {labels::Mobile, {"CELL"}},
        {labels::Main, {"MAIN"}},           {labels::Pager, {"PAGER"}},         {labels::IPhone, {"IPHONE", "CELL"}},
        {labels::Home, {"HOME"}},           {labels::Work, {"WORK"}},           {labels::Other, {"OTHER"}},
        {labels::HomePage, {"HOMEPAGE"}},   {labels::Anniversary, {"ANNIVERSARY"}},
    };
    return map;
}

std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == ',' || c == ';') out += '\\', out += c;
        else if (c == '\n') out += "\\n";
        else if (c != '\r') out += c;
    }
    return out;
}

std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char next = text[++i];
            out += (next == 'n' || next == 'N') ? '\n' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits at unescaped separators.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            parts.back() += text[i];
            parts.back() += text[++i];
        } else if (text[i] == separator) {
            parts.emplace_back();
        } else {
            parts.back() += text[i];
        }
    }
    return parts;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string decodeQuotedPrintable(const std::string& text) {
    std::string out;
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) ? std::stoi(std::string(1, c), nullptr, 16) : -1; };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() + 0 && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string formatDate(Date date) {
    std::time_t seconds = static_cast<std::time_t>(date.seconds);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &tm);
    return buffer;
}

std::optional<Date> parseDate(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
    if (text.size() < 8 || !std::all_of(text.begin(), text.begin() + 8, ::isdigit)) return std::nullopt;
    std::tm tm{};
    tm.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(text.substr(4, 2)) - 1;
    tm.tm_mday = std::stoi(text.substr(6, 2));
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31) return std::nullopt;
    return Date{static_cast<double>(timegm(&tm))};
}

std::string typeParameters(const std::string& label) {
    for (const auto& [constant, types] : labelTypes()) {
        if (label == constant) {
            std::string out;
            for (const auto& t : types) out += ";TYPE=" + t;
            return out;
        }
    }
    return label.empty() ? "" : ";X-LABEL=" + escape(label);
}

struct Line {
    std::string name;
    std::map<std::string, std::vector<std::string>> params;
    std::string value;
};

std::string labelOf(const Line& line) {
    auto custom = line.params.find("X-LABEL");
    if (custom != line.params.end() && !custom->second.empty()) return unescape(custom->second.front());
    std::vector<std::string> types;
    auto it = line.params.find("TYPE");
    if (it != line.params.end()) types = it->second;
    auto has = [&](const char* t) { return std::find(types.begin(), types.end(), t) != types.end(); };
    if (has("FAX")) return has("HOME") ? labels::HomeFAX : labels::WorkFAX;
    static const std::pair<const char*, const char*> kSingle[] = {
        {"IPHONE", labels::IPhone}, {"CELL", labels::Mobile},     {"MAIN", labels::Main},
        {"PAGER", labels::Pager},   {"HOME", labels::Home},       {"WORK", labels::Work},
        {"OTHER", labels::Other},   {"HOMEPAGE", labels::HomePage}, {"ANNIVERSARY", labels::Anniversary}};
    for (const auto& [type, label] : kSingle) {
        if (has(type)) return label;
    }
    return has("PREF") ? labels::Main : labels::Other;
}

Line parseLine(const std::string& raw) {
    Line line;
    size_t colon = std::string::npos;
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '"') quoted = !quoted;
        if (raw[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string::npos) return line;
    auto head = split(raw.substr(0, colon), ';');
    line.name = upper(head.front());
    if (size_t dot = line.name.find('.'); dot != std::string::npos) line.name = line.name.substr(dot + 1);  // groups
    for (size_t i = 1; i < head.size(); ++i) {
        std::string param = head[i];
        size_t eq = param.find('=');
        std::string key = eq == std::string::npos ? "TYPE" : upper(param.substr(0, eq));
        std::string values = eq == std::string::npos ? param : param.substr(eq + 1);
        for (auto& v : split(values, ',')) {
            if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
            line.params[key].push_back(key == "X-LABEL" ? v : upper(v));
        }
    }
    line.value = raw.substr(colon + 1);
    auto encoding = line.params.find("ENCODING");
    if (encoding != line.params.end() && !encoding->second.empty() && encoding->second.front() == "QUOTED-PRINTABLE")
        line.value = decodeQuotedPrintable(line.value);
    return line;
}

struct LogicalLine {
    std::string text;
    bool tooLong = false;  // longer than kMaxLine once unfolded; its text is not kept
};

bool quoted(std::string_view text) { return upper(std::string(text)).find("QUOTED-PRINTABLE") != std::string::npos; }

// Unfolds continuation lines (and quoted-printable soft breaks) into logical lines.
std::vector<LogicalLine> logicalLines(std::string_view text) {
    constexpr size_t kMarkOverlap = std::string_view("QUOTED-PRINTABLE").size() - 1;
    std::vector<LogicalLine> lines;
    size_t start = 0;
    bool softBreak = false;
    bool quotedPrintable = false;  // the current line names the encoding, so a closing '=' joins the next
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        const bool continues = !lines.empty() && (softBreak || (!piece.empty() && (piece[0] == ' ' || piece[0] == '\t')));
        if (!continues) {
            lines.emplace_back();
            quotedPrintable = false;
        }
        LogicalLine& line = lines.back();
        const std::string_view part = continues && !softBreak ? piece.substr(1) : piece;
        if (!line.tooLong && line.text.size() + part.size() > kMaxLine) {
            quotedPrintable = quotedPrintable || quoted(part);
            line.tooLong = true;
            std::string().swap(line.text);
        }
        if (!line.tooLong) {
            // Only the new text (and the end of the old, where the name may start) is searched.
            const size_t from = line.text.size() > kMarkOverlap ? line.text.size() - kMarkOverlap : 0;
            line.text += part;
            quotedPrintable = quotedPrintable || quoted(std::string_view(line.text).substr(from));
        }
        softBreak = !piece.empty() && piece.back() == '=' && quotedPrintable;
        if (softBreak && !line.tooLong) line.text.pop_back();
        start = end + 1;
    }
    return lines;
}

void addTo(std::map<Property, MultiValue>& multis, Property property, MultiValueItem value, std::string label) {
    auto it = multis.try_emplace(property, MultiValue(propertyType(property))).first;
    it->second.addValue(std::move(value), std::move(label));
}

}  // namespace

std::string VCardFile::write(const std::vector<std::shared_ptr<Person>>& people) {
    std::string out;
    for (const auto& person : people) {
        auto text = [&](Property p) { return escape(person->copyString(p)); };
        out += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
        out += "N:" + text(Property::LastName) + ";" + text(Property::FirstName) + ";" + text(Property::MiddleName) +
               ";" + text(Property::Prefix) + ";" + text(Property::Suffix) + "\r\n";
        out += "FN:" + escape(person->compositeName()) + "\r\n";
        for (auto [property, name] : std::initializer_list<std::pair<Property, const char*>>{
                 {Property::Nickname, "NICKNAME"}, {Property::JobTitle, "TITLE"}, {Property::Note, "NOTE"},
                 {Property::FirstNamePhonetic, "X-PHONETIC-FIRST-NAME"},
                 {Property::MiddleNamePhonetic, "X-PHONETIC-MIDDLE-NAME"},
                 {Property::LastNamePhonetic, "X-PHONETIC-LAST-NAME"}}) {
            if (!person->copyString(property).empty()) out += std::string(name) + ":" + text(property) + "\r\n";
        }
        if (!person->copyString(Property::Organization).empty() || !person->copyString(Property::Department).empty())
            out += "ORG:" + text(Property::Organization) + ";" + text(Property::Department) + "\r\n";
        if (auto birthday = person->copyValue(Property::Birthday); std::holds_alternative<Date>(birthday))
            out += "BDAY:" + formatDate(std::get<Date>(birthday)) + "\r\n";
        for (auto [property, name] : std::initializer_list<std::pair<Property, const char*>>{
                 {Property::Phone, "TEL"}, {Property::Email, "EMAIL"}, {Property::URL, "URL"},
                 {Property::Date, "X-DATE"}, {Property::Address, "ADR"}, {Property::InstantMessage, "IMPP"},
                 {Property::RelatedNames, "X-RELATED-NAME"}}) {
            auto value = person->copyValue(property);
            const auto* multi = std::get_if<MultiValue>(&value);
            if (!multi) continue;
            for (const auto& entry : multi->entries()) {
                std::string body;
                if (const auto* s = std::get_if<std::string>(&entry.value)) body = escape(*s);
                else if (const auto* d = std::get_if<Date>(&entry.value)) body = formatDate(*d);
                else {
                    const auto& dict = std::get<Dictionary>(entry.value);
                    auto get = [&](const char* key) {
                        auto it = dict.find(key);
                        return it == dict.end() ? std::string() : escape(it->second);
                    };
                    body = property == Property::Address
                               ? ";;" + get(addressKeys::Street) + ";" + get(addressKeys::City) + ";" +
                                     get(addressKeys::State) + ";" + get(addressKeys::ZIP) + ";" +
                                     get(addressKeys::Country)
                               : get(imKeys::Service) + ":" + get(imKeys::Username);
                }
                out += std::string(name) + typeParameters(entry.label) + ":" + body + "\r\n";
            }
        }
        if (auto photo = person->copyImageData()) {
            QByteArray base64 = QByteArray(reinterpret_cast<const char*>(photo->data()), static_cast<qsizetype>(photo->size())).toBase64();
            std::string encoded = "PHOTO;ENCODING=b:" + base64.toStdString();
            for (size_t i = 0; i < encoded.size(); i += 74) out += (i ? " " : "") + encoded.substr(i, 74) + "\r\n";
        }
        out += "END:VCARD\r\n";
    }
    return out;
}

std::vector<std::shared_ptr<Person>> VCardFile::read(const std::string& text, int* skipped, int* tooLong) {
    std::vector<std::shared_ptr<Person>> people;
    int dropped = 0, longDropped = 0;
    std::shared_ptr<Person> current;
    std::map<Property, MultiValue> multis;
    std::string formatted;
    for (const auto& raw : logicalLines(text)) {
        if (raw.tooLong) {
            if (current) ++longDropped;
            continue;
        }
        Line line = parseLine(raw.text);
        if (line.name == "BEGIN" && upper(line.value) == "VCARD") {
            if (current) ++dropped;
            current = Person::create();
            multis.clear();
            formatted.clear();
            continue;
        }
        if (!current) continue;
        if (line.name == "END") {
            for (auto& [property, multi] : multis) current->setValue(property, std::move(multi));
            if (current->copyString(Property::FirstName).empty() && current->copyString(Property::LastName).empty() &&
                current->copyString(Property::Organization).empty() && !formatted.empty())
                current->setValue(Property::FirstName, formatted);
            bool empty = current->compositeName().empty() && multis.empty() && !current->hasImageData();
            if (empty) ++dropped; else people.push_back(current);
            current.reset();
            continue;
        }
        auto setText = [&](Property property, const std::string& value) {
            if (!value.empty()) current->setValue(property, unescape(value));
        };
        if (line.name == "N") {
            auto parts = split(line.value, ';');
            parts.resize(5);
            setText(Property::LastName, parts[0]);
            setText(Property::FirstName, parts[1]);
            setText(Property::MiddleName, parts[2]);
            setText(Property::Prefix, parts[3]);
            setText(Property::Suffix, parts[4]);
        } else if (line.name == "FN") {
            formatted = unescape(line.value);
        } else if (line.name == "ORG") {
            auto parts = split(line.value, ';');
            parts.resize(2);
            setText(Property::Organization, parts[0]);
            setText(Property::Department, parts[1]);
        } else if (line.name == "NICKNAME") setText(Property::Nickname, line.value);
        else if (line.name == "TITLE") setText(Property::JobTitle, line.value);
        else if (line.name == "NOTE") setText(Property::Note, line.value);
        else if (line.name == "X-PHONETIC-FIRST-NAME") setText(Property::FirstNamePhonetic, line.value);
        else if (line.name == "X-PHONETIC-MIDDLE-NAME") setText(Property::MiddleNamePhonetic, line.value);
        else if (line.name == "X-PHONETIC-LAST-NAME") setText(Property::LastNamePhonetic, line.value);
        else if (line.name == "BDAY") {
            if (auto date = parseDate(line.value)) current->setValue(Property::Birthday, *date);
        } else if (line.name == "TEL" || line.name == "EMAIL" || line.name == "URL" || line.name == "X-RELATED-NAME") {
            Property property = line.name == "TEL" ? Property::Phone
                                : line.name == "EMAIL" ? Property::Email
                                : line.name == "URL" ? Property::URL : Property::RelatedNames;
            if (!line.value.empty()) addTo(multis, property, unescape(line.value), labelOf(line));
        } else if (line.name == "X-DATE") {
            if (auto date = parseDate(line.value)) addTo(multis, Property::Date, *date, labelOf(line));
        } else if (line.name == "ADR") {
            auto parts = split(line.value, ';');
            parts.resize(7);
            Dictionary address;
            const char* keys[] = {addressKeys::Street, addressKeys::City, addressKeys::State, addressKeys::ZIP,
                                  addressKeys::Country};
            for (int i = 0; i < 5; ++i) {
                if (!parts[2 + i].empty()) address[keys[i]] = unescape(parts[2 + i]);
            }
            if (!address.empty()) addTo(multis, Property::Address, address, labelOf(line));
        } else if (line.name == "IMPP") {
            size_t colon = line.value.find(':');
            Dictionary account;
            if (colon != std::string::npos && colon > 0) account[imKeys::Service] = unescape(line.value.substr(0, colon));
            account[imKeys::Username] = unescape(colon == std::string::npos ? line.value : line.value.substr(colon + 1));
            addTo(multis, Property::InstantMessage, account, labelOf(line));
        } else if (line.name == "PHOTO") {
            auto base64 = QByteArray::fromBase64Encoding(QByteArray::fromStdString(line.value));
            if (base64 && !base64.decoded.isEmpty())
                current->setImageData(pf::Data(base64.decoded.begin(), base64.decoded.end()));
        }
    }
    if (current) ++dropped;
    if (skipped) *skipped = dropped;
    if (tooLong) *tooLong = longDropped;
    return people;
}

}  // namespace pf::ab
