#pragma once
// A text compressed as gzip(1) writes it, for the readers' gzip cases.

#include <zlib.h>

#include <string>

#include <gtest/gtest.h>

namespace tallowby::test {

inline std::string Gzipped(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size())) + 32;
    std::string packed(size, '\0');
    z_stream stream{};
    // 16 + 15: a gzip wrapper, as gzip(1) writes it.
    EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

}  // namespace tallowby::test
