/*
 * Compresses a buffer of mono samples into an Ogg Vorbis file through libvorbis and libogg. Data
 * flows one way: writeOggVorbis opens a temporary file, encode feeds it the header packets and
 * then the samples, drain turns finished blocks into Ogg pages, and writePage stores them. The
 * Encoder object carries the library state through these steps. A false result from a step ends
 * the run, and the temporary file is then deleted instead of renamed.
 */
#include "tools/datagen/audio/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace audiogen {

namespace {

bool writePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) ==
               static_cast<size_t>(page.body_len);
}

// Owns the libvorbis and libogg encoder state for one file.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // These flags tell the destructor which structs were set up, since encode can return before
    // reaching them.
    bool dspReady = false;
    bool streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // Tears down in reverse order of setup: the block belongs to the dsp state, and the dsp state
    // refers to info, so info goes last.
    ~Encoder() {
        if (streamReady) {
            ogg_stream_clear(&stream);
        }
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// Moves every finished packet into pages and writes the full pages.
bool drain(Encoder& encoder, std::FILE* file) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
        // The packet argument is null because the bitrate engine hands out the packets in the loop
        // below.
        vorbis_analysis(&encoder.block, nullptr);
        vorbis_bitrate_addblock(&encoder.block);
        while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet) != 0) {
            ogg_stream_packetin(&encoder.stream, &packet);
            // Gives a page only once enough data has gathered; the rest waits in the stream for a
            // later call.
            while (ogg_stream_pageout(&encoder.stream, &page) != 0) {
                if (!writePage(file, page)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool encode(Encoder& encoder, std::FILE* file, const Buffer& samples, float quality, std::uint32_t serial) {
    if (vorbis_encode_init_vbr(&encoder.info, 1, kSampleRate, quality) != 0) {
        std::fprintf(stderr, "vorbis encoder refused quality %.2f\n", static_cast<double>(quality));
        return false;
    }
    vorbis_comment_add_tag(&encoder.comment, "TITLE", "Krel Morvish game data");
    if (vorbis_analysis_init(&encoder.dsp, &encoder.info) != 0 ||
        vorbis_block_init(&encoder.dsp, &encoder.block) != 0) {
        return false;
    }
    encoder.dspReady = true;
    // Masking to 31 bits keeps the int non-negative: 0x80000001 becomes 1.
    if (ogg_stream_init(&encoder.stream, static_cast<int>(serial & 0x7fffffffu)) != 0) {
        return false;
    }
    encoder.streamReady = true;

    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&encoder.stream, &identification);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    ogg_page page;
    // Flushing forces the headers out even on a part-filled page, because Vorbis audio must begin
    // on a fresh page.
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        if (!writePage(file, page)) {
            return false;
        }
    }

    const size_t chunk = 4096;
    // 10000 samples go in as 4096, 4096 and 1808.
    for (size_t done = 0; done < samples.size(); done += chunk) {
        const size_t count = std::min(chunk, samples.size() - done);
        float** input = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
        std::copy(samples.begin() + static_cast<std::ptrdiff_t>(done),
                  samples.begin() + static_cast<std::ptrdiff_t>(done + count), input[0]);
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        if (!drain(encoder, file)) {
            return false;
        }
    }
    // A count of zero marks the end of the stream, letting the encoder release its last blocks.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    if (!drain(encoder, file)) {
        return false;
    }
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        if (!writePage(file, page)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::uint32_t streamNumberFor(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    // Reading bytes as unsigned keeps the hash equal on platforms where plain char is signed.
    for (unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

int writeOggVorbis(const std::string& path, const Buffer& samples, float quality, std::uint32_t serial) {
    if (samples.empty()) {
        std::fprintf(stderr, "no samples for %s\n", path.c_str());
        return -1;
    }
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
        return -1;
    }
    bool ok = false;
    {
        Encoder encoder;
        ok = encode(encoder, file, samples, quality, serial);
    }
    // fclose stands first so that the file is closed even after a failed encode; it also reports
    // buffered writes that fail late.
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "failed to write %s\n", path.c_str());
        std::remove(temporary.c_str());
        return -1;
    }
    return 0;
}

}  // namespace audiogen
