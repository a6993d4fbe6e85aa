// A stream that the benchmark owns and that closes with it.
#pragma once

#include <cstdio>
#include <memory>

struct stream_closer {
    void operator()(std::FILE* stream) const noexcept { std::fclose(stream); }
};

using owned_stream = std::unique_ptr<std::FILE, stream_closer>;
