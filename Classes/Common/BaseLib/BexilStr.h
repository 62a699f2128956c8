#pragma once
#include <cstdarg>
#include <cstring>
#include <new>
#include <utility>

#include "Classes/Common/BaseLib/BexilCString.h"
#include "Classes/Common/BaseLib/BexilDes.h"
#include "Classes/Common/BaseLib/BexilPrintf.h"
#include "Classes/Common/BaseLib/BexilTextCodec.h"
#include "Classes/Common/BaseLib/BexilUnicode.h"

// A growable text on the heap (kind 5), or empty with no buffer (kind 2, maximum 0).
// Operations that grow return 0 or -4 and leave the text as it was when growth fails.
template <typename T>
class BexilStr : public BexilDes<T> {
    using Base = BexilDesC<T>;

public:
    BexilStr() : BexilDes<T>(Base::EPtr, 0, 0, nullptr) {}
    BexilStr(BexilStr&& other) noexcept : BexilStr() { Swap(*this, other); }
    BexilStr& operator=(BexilStr&& other) noexcept {
        Swap(*this, other);
        return *this;
    }
    ~BexilStr() { Clear(); }

    // Room for at least n characters: when n is not below the maximum, a new buffer of the
    // next multiple of 4 bytes (or 2 units) above n.
    int Resize(int n);
    int Copy(const T* src, int len);
    int Append(const T* src, int len);
    int Copy(const char* src, int len) requires(sizeof(T) == 1) { return Copy(reinterpret_cast<const uint8_t*>(src), len); }
    int Append(const char* src, int len) requires(sizeof(T) == 1) { return Append(reinterpret_cast<const uint8_t*>(src), len); }
    int Copy(const Base& des) { return Copy(des.Ptr(), des.Length()); }
    int Append(const Base& des) { return Append(des.Ptr(), des.Length()); }
    int Insert(int index, const T* src, int len) requires(sizeof(T) == 2);
    void Clear();
    static void Swap(BexilStr& a, BexilStr& b);

    int ToUtf8(const char16_t* src, int count) requires(sizeof(T) == 1);
    int FromUtf8(const uint8_t* src, int len) requires(sizeof(T) == 2);
    int AppendFromUtf8(const uint8_t* src, int len) requires(sizeof(T) == 2);

    int AppendDecodeBase64(const uint8_t* src, int len) requires(sizeof(T) == 1);
    int AppendEncodeBase64(const uint8_t* src, int len) requires(sizeof(T) == 1);
    int AppendEncodeQuotedPrintable(const uint8_t* src, int len) requires(sizeof(T) == 1);

    // Formatted output with growth: 0, -1 for an invalid format, or -4.
    int AppendFormatList(const char* format, int len, va_list args) requires(sizeof(T) == 1);
    int Format(const char* format, ...) requires(sizeof(T) == 1);

    // Makes room for n characters, growing geometrically so that repeated appends stay linear.
    int Reserve(int n);

    // The line length the library's texts give the encoders, so that they never break lines.
    static constexpr int kNoLineBreak = 1024000000;
};

using BexilStr8 = BexilStr<uint8_t>;
using BexilStr16 = BexilStr<char16_t>;

template <typename T>
int BexilStr<T>::Resize(int n) {
    if (n < this->MaxLength()) return 0;
    if (n >= Base::kMaxLength) return -4;
    const uint32_t cap = Base::RoundCapacity(uint32_t(n));
    T* p = new (std::nothrow) T[cap];
    if (!p) return -4;
    const int len = this->Length();
    if (len > 0) std::memcpy(p, this->iPtr, size_t(len) * sizeof(T));
    if (this->Kind() == Base::EHeap) delete[] this->iPtr;
    this->iPtr = p;
    this->iAux = cap;
    this->SetHeader(Base::EHeap, len);
    return 0;
}

template <typename T>
int BexilStr<T>::Reserve(int n) {
    if (n < this->MaxLength()) return 0;
    const int max = this->MaxLength();
    const int grown = max + max / 2;
    return Resize(grown > n && grown < Base::kMaxLength ? grown : n);
}

template <typename T>
int BexilStr<T>::Copy(const T* src, int len) {
    if (!src || len < 1) {
        this->SetHeader(this->Kind(), 0);
        return 0;
    }
    if (const int rc = Resize(len)) return rc;
    this->CopyA(src, len);
    return 0;
}

template <typename T>
int BexilStr<T>::Append(const T* src, int len) {
    if (!src || len < 1) return 0;
    if (len >= Base::kMaxLength - this->Length()) return -4;
    // The source may lie inside this text; keep it alive across the growth.
    const T* old = this->iPtr;
    if (src >= old && src < old + this->Length() && this->Length() + len >= this->MaxLength()) {
        BexilStr<T> copy;
        if (const int rc = copy.Copy(src, len)) return rc;
        return Append(copy.iPtr, len);
    }
    if (const int rc = Reserve(this->Length() + len)) return rc;
    this->AppendA(src, len);
    return 0;
}

template <typename T>
int BexilStr<T>::Insert(int index, const T* src, int len) requires(sizeof(T) == 2) {
    if (!src || len < 1) return 0;
    if (len >= Base::kMaxLength - this->Length()) return -4;
    const T* old = this->iPtr;
    if (src >= old && src < old + this->Length()) {
        BexilStr<T> copy;
        if (const int rc = copy.Copy(src, len)) return rc;
        return Insert(index, copy.iPtr, len);
    }
    if (const int rc = Reserve(this->Length() + len)) return rc;
    this->InsertA(index, src, len);
    return 0;
}

template <typename T>
void BexilStr<T>::Clear() {
    if (this->Kind() == Base::EHeap) delete[] this->iPtr;
    this->iPtr = nullptr;
    this->iAux = 0;
    this->SetHeader(Base::EPtr, 0);
}

template <typename T>
void BexilStr<T>::Swap(BexilStr& a, BexilStr& b) {
    std::swap(a.iHeader, b.iHeader);
    std::swap(a.iAux, b.iAux);
    std::swap(a.iPtr, b.iPtr);
}

template <typename T>
int BexilStr<T>::ToUtf8(const char16_t* src, int count) requires(sizeof(T) == 1) {
    this->SetHeader(this->Kind(), 0);
    if (!src || count < 1) return 0;
    const int need = BexilUtf16ToUtf8(src, count, nullptr, 0);
    if (const int rc = Resize(need)) return rc;
    this->ToUtf8A(src, count);
    return 0;
}

template <typename T>
int BexilStr<T>::FromUtf8(const uint8_t* src, int len) requires(sizeof(T) == 2) {
    this->SetHeader(this->Kind(), 0);
    return AppendFromUtf8(src, len);
}

template <typename T>
int BexilStr<T>::AppendFromUtf8(const uint8_t* src, int len) requires(sizeof(T) == 2) {
    if (!src || len == 0 || len < -1) return 0;
    const int need = BexilUtf8ToUtf16(src, len, nullptr, 0);
    if (need >= Base::kMaxLength - this->Length()) return -4;
    if (const int rc = Reserve(this->Length() + need)) return rc;
    this->AppendFromUtf8A(src, len);
    return 0;
}

namespace BexilDetail {

// Runs a codec twice: once for the length, once into the room after the text.
template <typename S, typename Codec>
int AppendCoded(S& s, Codec codec) {
    const int need = codec(nullptr, 0);
    if (need < 1) return 0;
    if (need >= S::kMaxLength - s.Length()) return -4;
    if (const int rc = s.Reserve(s.Length() + need)) return rc;
    const int len = s.Length();
    codec(s.Ptr() + len, s.MaxLength() - len);
    s.SetLength(len + need);
    return 0;
}

}  // namespace BexilDetail

template <typename T>
int BexilStr<T>::AppendDecodeBase64(const uint8_t* src, int len) requires(sizeof(T) == 1) {
    return BexilDetail::AppendCoded(*this, [&](uint8_t* out, int cap) { return BexilDecodeBase64(src, len, out, cap); });
}

template <typename T>
int BexilStr<T>::AppendEncodeBase64(const uint8_t* src, int len) requires(sizeof(T) == 1) {
    return BexilDetail::AppendCoded(*this, [&](uint8_t* out, int cap) { return BexilEncodeBase64(src, len, out, cap, kNoLineBreak); });
}

template <typename T>
int BexilStr<T>::AppendEncodeQuotedPrintable(const uint8_t* src, int len) requires(sizeof(T) == 1) {
    return BexilDetail::AppendCoded(*this, [&](uint8_t* out, int cap) {
        return BexilEncodeQuotedPrintable(src, len, out, cap, kNoLineBreak);
    });
}

template <typename T>
int BexilStr<T>::AppendFormatList(const char* format, int len, va_list args) requires(sizeof(T) == 1) {
    if (len < 1) return 0;
    // Most output fits the room there is: one pass writes it; otherwise the pass counted it.
    const int length = this->Length();
    va_list first;
    va_copy(first, args);
    const int need = BexilVfprintfA(this->iPtr ? this->iPtr + length : nullptr, this->iPtr ? this->Room() : 0, format, len,
                                    first);
    va_end(first);
    if (need < 0) return -1;
    if (need < this->Room()) {
        this->SetHeader(this->Kind(), length + need);
        return 0;
    }
    if (need >= Base::kMaxLength - this->Length()) return -4;
    if (const int rc = Reserve(this->Length() + need)) return rc;
    this->AppendFormatListA(format, len, args);
    return 0;
}

template <typename T>
int BexilStr<T>::Format(const char* format, ...) requires(sizeof(T) == 1) {
    this->SetHeader(this->Kind(), 0);
    va_list args;
    va_start(args, format);
    const int rc = AppendFormatList(format, _BexilStrlen(format), args);
    va_end(args);
    return rc;
}
