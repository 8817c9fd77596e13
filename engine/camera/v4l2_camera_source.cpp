/*
 * Reads pictures from a V4L2 device on a background thread and hands over the newest one. Open
 * negotiates a format, maps and queues the buffers, and then starts the thread. Capture takes each
 * filled buffer, has Convert turn it into RGBA, and queues it again. Convert and Grab meet only at
 * newest_ and fresh_, under mutex_; the format and size are fixed before the thread starts and
 * read without the lock.
 */
#include "engine/camera/v4l2_camera_source.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"

namespace vexa {
namespace {

constexpr int kBufferCount = 4;
// The capture thread looks at stop_ between polls, so this bounds how long an idle poll can hold
// up Close.
constexpr int kPollMs = 100;

// A signal can interrupt an ioctl before it has done its work; that is no device error, so the
// call is repeated.
int Ioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

uint8_t Clamp8(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// BT.601 limited range, in integers.
Rgba8 YuvToRgb(int y, int u, int v) {
    // Maps 16..235 to 0..255 in fixed point with 8 fraction bits: y = 235 with neutral u and v
    // gives (298 * 219 + 128) >> 8 = 255. The 128 rounds to nearest, and results outside the range
    // are clamped.
    const int c = 298 * (y - 16), d = u - 128, e = v - 128;
    return {Clamp8((c + 409 * e + 128) >> 8), Clamp8((c - 100 * d - 208 * e + 128) >> 8), Clamp8((c + 516 * d + 128) >> 8), 255};
}

}  // namespace

// Destroying a thread object that is still joinable ends the program, so the thread is joined here
// first.
V4l2CameraSource::~V4l2CameraSource() { Close(); }

// Tests only that the node exists. One that cannot capture is listed as well and is refused by
// Configure when opened.
std::vector<std::string> V4l2CameraSource::ListDevices() {
    std::vector<std::string> found;
    std::error_code ec;
    for (int i = 0; i < 64; ++i) {
        std::string path = "/dev/video" + std::to_string(i);
        if (std::filesystem::exists(path, ec)) found.push_back(path);
    }
    return found;
}

std::string V4l2CameraSource::Open(int requestedWidth, int requestedHeight, int requestedFps) {
    Close();
    // Non-blocking, so that VIDIOC_DQBUF returns EAGAIN instead of holding the thread where it
    // cannot see stop_.
    fd_ = ::open(path_.c_str(), O_RDWR | O_NONBLOCK);
    if (fd_ < 0) return std::strerror(errno);
    std::string error = Configure(requestedWidth, requestedHeight, requestedFps);
    if (error.empty()) error = StartStreaming();
    if (!error.empty()) {
        Close();
        return error;
    }
    // Close, called above, left this set; without the reset the new thread would end at once.
    stop_ = false;
    thread_ = std::thread([this] { Capture(); });
    return {};
}

std::string V4l2CameraSource::Configure(int width, int height, int fps) {
    v4l2_capability cap{};
    if (Ioctl(fd_, VIDIOC_QUERYCAP, &cap) < 0) return "not a video device";
    // One device can have several nodes: device_caps describes this node, while capabilities
    // covers the whole device.
    const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) return "the device does not capture video";
    // YUYV is tried first because it needs only a colour conversion; each MJPEG picture has to be
    // decoded.
    for (uint32_t wanted : {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG}) {
        v4l2_format fmt{};
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        fmt.fmt.pix.width = static_cast<uint32_t>(std::max(width, 16));
        fmt.fmt.pix.height = static_cast<uint32_t>(std::max(height, 16));
        fmt.fmt.pix.pixelformat = wanted;
        fmt.fmt.pix.field = V4L2_FIELD_ANY;
        // A driver may put another format in place of the wanted one and still report success, so
        // the answer is compared. A changed size is accepted and becomes the source's size.
        if (Ioctl(fd_, VIDIOC_S_FMT, &fmt) < 0 || fmt.fmt.pix.pixelformat != wanted) continue;
        format_ = wanted;
        width_ = static_cast<int>(fmt.fmt.pix.width);
        height_ = static_cast<int>(fmt.fmt.pix.height);
        break;
    }
    if (!format_) return "the device offers neither YUYV nor MJPEG pictures";
    v4l2_streamparm parm{};
    parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // This is the time per picture as a fraction, so 30 fps is written as 1/30.
    parm.parm.capture.timeperframe = {1, static_cast<uint32_t>(std::clamp(fps, 1, 120))};
    Ioctl(fd_, VIDIOC_S_PARM, &parm);  // a device that keeps its own rate is fine
    return {};
}

std::string V4l2CameraSource::StartStreaming() {
    v4l2_requestbuffers req{};
    req.count = kBufferCount;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    // The driver may change the count, so the loop below follows req.count and not kBufferCount.
    if (Ioctl(fd_, VIDIOC_REQBUFS, &req) < 0 || req.count < 2) return "the device gives no capture buffers";
    for (uint32_t i = 0; i < req.count; ++i) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = i;
        if (Ioctl(fd_, VIDIOC_QUERYBUF, &buf) < 0) return "a capture buffer cannot be queried";
        void* data = mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buf.m.offset);
        if (data == MAP_FAILED) return "a capture buffer cannot be mapped";
        // Recorded before queueing, so that if the next step fails, Close still unmaps this
        // buffer.
        buffers_.push_back({data, buf.length});
        if (Ioctl(fd_, VIDIOC_QBUF, &buf) < 0) return "a capture buffer cannot be queued";
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Ioctl(fd_, VIDIOC_STREAMON, &type) < 0) return std::string("streaming does not start: ") + std::strerror(errno);
    return {};
}

void V4l2CameraSource::Capture() {
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        int r = poll(&p, 1, kPollMs);
        // On a timeout or a failed poll, go back and look at stop_ again.
        if (r <= 0) continue;
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(fd_, VIDIOC_DQBUF, &buf) < 0) {
            if (errno == EAGAIN) continue;
            Log::Warning("Camera " + path_ + ": the device stopped giving pictures (" + std::strerror(errno) + ")");
            // The thread ends here but stays joinable until Close joins it.
            return;
        }
        if (buf.index < buffers_.size())
            Convert(static_cast<const uint8_t*>(buffers_[buf.index].data), std::min<size_t>(buf.bytesused, buffers_[buf.index].length));
        // Queued again only after Convert has finished reading, since the device may then
        // overwrite it. A buffer not given back would be lost to the capture.
        Ioctl(fd_, VIDIOC_QBUF, &buf);
    }
}

void V4l2CameraSource::Convert(const uint8_t* data, size_t size) {
    std::vector<Rgba8> rgba;
    if (format_ == V4L2_PIX_FMT_YUYV) {
        const size_t pixels = static_cast<size_t>(width_) * height_;
        if (size < pixels * 2) return;  // a short buffer: skip the picture
        rgba.resize(pixels);
        // Four bytes, Y0 U Y1 V, hold two neighbouring pixels that share one U and V.
        for (size_t i = 0; i + 1 < pixels; i += 2) {
            const uint8_t* q = data + i * 2;
            rgba[i] = YuvToRgb(q[0], q[1], q[3]);
            rgba[i + 1] = YuvToRgb(q[2], q[1], q[3]);
        }
    } else {
        TexturePtr picture = DecodeImage(data, size);
        // Grab copies newest_ into a texture of the opened size, so a picture of any other size is
        // dropped.
        if (!picture || picture->width() != width_ || picture->height() != height_) return;
        rgba.assign(picture->pixels().begin(), picture->pixels().end());
    }
    // The slow conversion is already done, so Grab waits only for a move. A picture nobody has
    // taken yet is replaced.
    std::lock_guard lock(mutex_);
    newest_ = std::move(rgba);
    fresh_ = true;
}

bool V4l2CameraSource::Grab(double, Texture& into) {
    std::lock_guard lock(mutex_);
    if (!fresh_) return false;
    fresh_ = false;
    if (into.width() != width_ || into.height() != height_) into.Create(width_, height_);
    into.Edit([&](std::span<Rgba8> px) { std::copy(newest_.begin(), newest_.end(), px.begin()); });
    return true;
}

// The order matters: the thread uses the descriptor and the buffers, so it is joined before
// streaming stops, the buffers are unmapped and the descriptor is closed. It also cleans up after
// an Open that failed halfway, and a repeated call finds nothing left to release.
void V4l2CameraSource::Close() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Ioctl(fd_, VIDIOC_STREAMOFF, &type);
    }
    for (Buffer& b : buffers_) munmap(b.data, b.length);
    buffers_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Configure takes a non-zero format_ as proof that the device accepted one, so a value left
    // from an earlier session would hide a failure.
    format_ = 0;
    fresh_ = false;
}

}  // namespace vexa
