/*
 * Decodes the video stream of a file, or of bytes in memory, into RGBA frames one at a time. The
 * constructor opens the input, picks the stream and opens its decoder; Next moves packets from the
 * container to the decoder until a picture comes out, then converts it. Rewind starts another
 * pass. Failures throw std::runtime_error. The state sits in a heap-allocated Streams whose
 * address must not change, because the library keeps pointers to its stop token and reader.
 */
#include "platform/media/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "platform/system/log.h"

namespace velmora::media {
namespace {

constexpr int kReadBufferSize = 64 * 1024;
constexpr int kRowAlignment = 64;  // lets the converter use its fastest code
constexpr double kFallbackFrameSeconds = 1.0 / 30;

struct FormatClose {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct InputFree {
    // The library may have replaced the buffer it was given, so the one that the context holds now
    // is freed. It goes first, because avio_context_free leaves it alone.
    void operator()(AVIOContext* input) const {
        av_freep(&input->buffer);
        avio_context_free(&input);
    }
};
struct CodecFree {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct PictureFree {
    void operator()(AVFrame* picture) const { av_frame_free(&picture); }
};
struct ScalerFree {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

struct MemoryReader {
    std::shared_ptr<const std::string> bytes;
    std::int64_t position = 0;
};

// The end is told by AVERROR_EOF, not by 0. For 100000 bytes and requests of 65536, the calls
// return 65536, 34464 and then the end.
int ReadMemory(void* opaque, std::uint8_t* buffer, int size) {
    auto& reader = *static_cast<MemoryReader*>(opaque);
    const auto left = static_cast<std::int64_t>(reader.bytes->size()) - reader.position;
    if (left <= 0) return AVERROR_EOF;
    const int count = static_cast<int>(std::min<std::int64_t>(size, left));
    std::memcpy(buffer, reader.bytes->data() + reader.position, static_cast<std::size_t>(count));
    reader.position += count;
    return count;
}

std::int64_t SeekMemory(void* opaque, std::int64_t offset, int whence) {
    auto& reader = *static_cast<MemoryReader*>(opaque);
    const auto size = static_cast<std::int64_t>(reader.bytes->size());
    // A question about the total size, which moves nothing. AVSEEK_FORCE below is only a hint
    // added to whence, and has to go before whence can index bases.
    if (whence & AVSEEK_SIZE) return size;
    const std::int64_t bases[] = {0, reader.position, size};  // SEEK_SET, SEEK_CUR, SEEK_END
    const int base = whence & ~AVSEEK_FORCE;
    if (base < 0 || base > 2) return AVERROR(EINVAL);
    const std::int64_t target = bases[base] + offset;
    if (target < 0 || target > size) return AVERROR(EINVAL);
    return reader.position = target;
}

int Interrupted(void* opaque) {
    return static_cast<const std::stop_token*>(opaque)->stop_requested();
}

std::string Describe(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// The player reports failures itself, as one notice, so the library's own lines would only repeat them.
void QuietLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace

struct VideoDecoder::Streams {
    // Declared in the order that they depend on each other, so that they are released in reverse.
    std::string name;
    std::stop_token stop;
    MemoryReader reader;
    std::unique_ptr<AVIOContext, InputFree> input;
    std::unique_ptr<AVFormatContext, FormatClose> format;
    std::unique_ptr<AVCodecContext, CodecFree> codec;
    std::unique_ptr<SwsContext, ScalerFree> scaler;
    std::unique_ptr<AVPacket, PacketFree> packet{av_packet_alloc()};
    std::unique_ptr<AVFrame, PictureFree> picture{av_frame_alloc()};
    int stream = -1;
    double secondsPerTick = 0;
    double frameSeconds = 0;
    // Kept across Rewind, so that a later pass is timed from the same zero.
    std::int64_t firstTimestamp = AV_NOPTS_VALUE;
    double lastTime = -1;
    double length = 0;

    [[noreturn]] void Fail(std::string_view what) const {
        throw std::runtime_error(fmt::format("video {} {}", name, what));
    }
    void Check(int result, std::string_view step) const {
        if (result < 0) Fail(fmt::format("cannot be {}: {}", step, Describe(result)));
    }
};

VideoDecoder::VideoDecoder(const VideoSource& source, std::stop_token stop) : _streams(std::make_unique<Streams>()) {
    QuietLibraryLog();
    Streams& s = *_streams;
    s.name = source.name;
    s.stop = std::move(stop);
    if (!s.packet || !s.picture) s.Fail("has no memory to be decoded in");

    // Allocated by hand so that the stop callback and the memory reader are in place before
    // avformat_open_input starts to read.
    AVFormatContext* format = avformat_alloc_context();
    if (!format) s.Fail("has no memory to be opened in");
    format->interrupt_callback = {Interrupted, &s.stop};
    if (source.bytes) {
        s.reader.bytes = source.bytes;
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(kReadBufferSize));
        s.input.reset(avio_alloc_context(buffer, kReadBufferSize, 0, &s.reader, ReadMemory, nullptr, SeekMemory));
        if (!s.input) {
            // Neither has an owner yet, so both are freed by hand before the throw.
            av_free(buffer);
            avformat_free_context(format);
            s.Fail("has no memory to be read in");
        }
        format->pb = s.input.get();
        // Tells the library that the input is not its own to close; Streams releases it after the
        // format.
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    // On failure this frees the context itself.
    s.Check(avformat_open_input(&format, source.bytes ? "" : source.file.c_str(), nullptr, nullptr), "opened");
    // Owned from here on. A later throw in the constructor still releases everything, since
    // _streams is already a complete member.
    s.format.reset(format);
    s.Check(avformat_find_stream_info(format, nullptr), "read");

    const AVCodec* codec = nullptr;
    s.stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (s.stream < 0) s.Fail("has no video stream");
    const AVStream& stream = *format->streams[s.stream];
    s.codec.reset(avcodec_alloc_context3(codec));
    if (!s.codec) s.Fail("has no memory to be decoded in");
    s.Check(avcodec_parameters_to_context(s.codec.get(), stream.codecpar), "decoded");
    // The player's own thread is enough for a background video, and the decoder's threads would hold more pictures.
    s.codec->thread_count = 1;
    s.Check(avcodec_open2(s.codec.get(), codec, nullptr), "decoded");
    if (s.codec->width <= 0 || s.codec->height <= 0) s.Fail("has no picture size");

    s.secondsPerTick = av_q2d(stream.time_base);
    // 25 pictures a second give 0.04 s; a rate of 0 is an unknown one and takes the fallback.
    s.frameSeconds = stream.avg_frame_rate.num > 0 ? av_q2d(av_inv_q(stream.avg_frame_rate)) : kFallbackFrameSeconds;
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const {
    return _streams->codec->width;
}

int VideoDecoder::Height() const {
    return _streams->codec->height;
}

bool VideoDecoder::Next(VideoFrame& frame) {
    Streams& s = *_streams;
    for (;;) {
        const int received = avcodec_receive_frame(s.codec.get(), s.picture.get());
        if (received == AVERROR_EOF) {
            s.length = s.lastTime + s.frameSeconds;
            return false;
        }
        if (received == 0) break;
        // EAGAIN means that the decoder needs another packet before it can give a picture; other
        // errors throw.
        if (received != AVERROR(EAGAIN)) s.Check(received, "decoded");

        // A read error, a damaged end included, ends the video where it breaks; what came before still plays.
        if (av_read_frame(s.format.get(), s.packet.get()) < 0) {
            // A null packet starts draining: the next calls return the pictures that the decoder
            // still holds, then AVERROR_EOF.
            avcodec_send_packet(s.codec.get(), nullptr);
            continue;
        }
        if (s.packet->stream_index == s.stream) avcodec_send_packet(s.codec.get(), s.packet.get());
        // Packets of other streams hold a reference too, so each one is released before the packet
        // is used again.
        av_packet_unref(s.packet.get());
    }

    const AVFrame& picture = *s.picture;
    const std::int64_t timestamp = picture.best_effort_timestamp;
    if (s.firstTimestamp == AV_NOPTS_VALUE) s.firstTimestamp = timestamp;
    const bool untimed = timestamp == AV_NOPTS_VALUE || s.firstTimestamp == AV_NOPTS_VALUE;
    // With ticks of 1/12800 s and a first timestamp of 1024, a timestamp of 1536 gives 512 / 12800
    // = 0.04 s. A picture without a timestamp comes one frame after the last, or at 0 when it
    // opens the pass.
    const double time = !untimed         ? static_cast<double>(timestamp - s.firstTimestamp) * s.secondsPerTick
                        : s.lastTime < 0 ? 0
                                         : s.lastTime + s.frameSeconds;
    // The larger one stays, so a timestamp that runs backwards cannot shorten the length.
    s.lastTime = std::max(time, s.lastTime);

    const int width = Width();
    const int height = Height();
    // sws_getCachedContext returns the same converter when nothing changed, or else frees it and
    // makes a new one. The pointer is therefore released first; reset would otherwise free it a
    // second time.
    s.scaler.reset(sws_getCachedContext(s.scaler.release(), picture.width, picture.height,
                                        static_cast<AVPixelFormat>(picture.format), width, height, AV_PIX_FMT_RGBA,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!s.scaler) s.Fail("has pictures in a form that cannot be converted");
    frame.width = width;
    frame.height = height;
    // 270 pixels take 1080 bytes, padded to 1088, so readers must step from row to row by stride,
    // not by width * 4.
    frame.stride = FFALIGN(width * 4, kRowAlignment);
    frame.pixels.resize(static_cast<std::size_t>(frame.stride) * static_cast<std::size_t>(height));
    frame.time = time;
    std::uint8_t* rows[4] = {frame.pixels.data()};
    const int strides[4] = {frame.stride};
    sws_scale(s.scaler.get(), picture.data, picture.linesize, 0, picture.height, rows, strides);
    av_frame_unref(s.picture.get());
    return true;
}

void VideoDecoder::Rewind() {
    Streams& s = *_streams;
    const AVStream& stream = *s.format->streams[s.stream];
    const std::int64_t start = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    s.Check(av_seek_frame(s.format.get(), s.stream, start, AVSEEK_FLAG_BACKWARD), "rewound");
    // Drops what is left from the old position and ends the draining; without it a decoder that
    // had reached its end would keep returning AVERROR_EOF.
    avcodec_flush_buffers(s.codec.get());
    s.lastTime = -1;
}

// Zero until Next has reached the end once; Rewind leaves it as it is.
double VideoDecoder::Length() const {
    return _streams->length;
}

}  // namespace velmora::media
