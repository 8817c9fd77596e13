#include "engine/tracking/target_matcher.h"

#include <algorithm>

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include "engine/core/log.h"

namespace vexa {
namespace {

// Targets are brought to one size so that a picture registered from a big scan and one from a small
// icon give features at the same scales.
constexpr int kTargetSide = 480;
constexpr int kTargetFeatures = 1000;
constexpr int kFrameFeatures = 2000;
constexpr float kRatio = 0.8f;          // Lowe's ratio test between the best and second-best match
constexpr double kRansacPixels = 4.0;
constexpr double kRefinedPixels = 1.5;
constexpr double kMinAreaShare = 0.002;  // of the frame: anything smaller is a false fit

cv::Mat ToMat(const GrayFrame& f) {
    return cv::Mat(f.height, f.width, CV_8UC1, const_cast<uint8_t*>(f.pixels.data()));
}

// The sub-pixel offset of a correlation peak along one axis, from a parabola through it and its neighbours.
float PeakOffset(const cv::Mat& score, cv::Point at, bool alongX) {
    const cv::Point step = alongX ? cv::Point(1, 0) : cv::Point(0, 1);
    const cv::Point before = at - step, after = at + step;
    if (before.x < 0 || before.y < 0 || after.x >= score.cols || after.y >= score.rows) return 0.f;
    const float l = score.at<float>(before), c = score.at<float>(at), r = score.at<float>(after);
    const float curve = l - 2 * c + r;
    return curve < 0 ? std::clamp(0.5f * (l - r) / curve, -0.5f, 0.5f) : 0.f;
}

double QuadArea(const std::vector<cv::Point2f>& q) {
    double a = 0;
    for (size_t i = 0; i < q.size(); ++i) {
        const cv::Point2f& p = q[i];
        const cv::Point2f& n = q[(i + 1) % q.size()];
        a += static_cast<double>(p.x) * n.y - static_cast<double>(n.x) * p.y;
    }
    return a / 2;
}

// Camera axes to the engine's: OpenCV looks down +z with y down; the engine has y up.
TargetPose ToEnginePose(const cv::Mat& rvec, const cv::Mat& tvec) {
    cv::Matx33d r;
    cv::Rodrigues(rvec, r);
    const cv::Matx33d flipY(1, 0, 0, 0, -1, 0, 0, 0, 1);
    // The target's engine axes in its OpenCV plane axes: x along the width, z up the picture (-y),
    // y out of the printed side (-z).
    const cv::Matx33d targetAxes(1, 0, 0, 0, 0, -1, 0, -1, 0);
    const cv::Matx33d e = flipY * r * targetAxes;
    glm::mat3 m;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) m[c][row] = static_cast<float>(e(row, c));
    TargetPose pose;
    pose.rotation = glm::normalize(glm::quat_cast(m));
    pose.position = Vec3(static_cast<float>(tvec.at<double>(0)), -static_cast<float>(tvec.at<double>(1)),
                         static_cast<float>(tvec.at<double>(2)));
    return pose;
}

}  // namespace

GrayFrame GrayFrame::FromPixels(int width, int height, const Rgba8* rgba) {
    GrayFrame f;
    if (width <= 0 || height <= 0 || !rgba) return f;
    f.width = width;
    f.height = height;
    f.pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < f.pixels.size(); ++i)
        f.pixels[i] = static_cast<uint8_t>((rgba[i].r * 77 + rgba[i].g * 150 + rgba[i].b * 29) >> 8);
    return f;
}

struct TargetMatcher::Impl {
    struct Target {
        std::string name;
        std::vector<cv::KeyPoint> keys;
        cv::Mat descriptors;
        cv::Mat image;     // the gray picture at the size its features were taken from
        cv::Size size;     // of the picture the features were taken from
        double unitsPerPixel = 1;
    };
    std::vector<Target> targets;

    static void Refine(const Target& t, const cv::Mat& frame, const cv::Mat& rough, std::vector<cv::Point2f>& points,
                       std::vector<cv::Point2f>& inFrame);

    TargetSighting MatchOne(const Target& t, const cv::Mat& frame, const std::vector<cv::KeyPoint>& keys,
                            const cv::Mat& descriptors, const CameraIntrinsics& camera) const;
};

TargetMatcher::TargetMatcher() : impl_(std::make_unique<Impl>()) {}
TargetMatcher::~TargetMatcher() = default;

bool TargetMatcher::AddTarget(const std::string& name, const Texture& picture, float width) {
    auto refuse = [&](const std::string& why) {
        Log::Error("Image target " + name + " refused: " + why);
        return false;
    };
    if (picture.empty()) return refuse("the picture is empty");
    if (!(width > 0)) return refuse("its printed width must be above zero");
    for (const auto& t : impl_->targets)
        if (t.name == name) return refuse("a target of that name is registered");
    GrayFrame gray = GrayFrame::FromPixels(picture.width(), picture.height(), picture.pixels().data());
    cv::Mat image = ToMat(gray);
    const double scale = static_cast<double>(kTargetSide) / std::max(gray.width, gray.height);
    cv::Mat sized;
    cv::resize(image, sized, cv::Size(), scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    Impl::Target t;
    t.name = name;
    t.size = sized.size();
    t.image = sized;
    t.unitsPerPixel = width / sized.cols;
    cv::ORB::create(kTargetFeatures)->detectAndCompute(sized, cv::noArray(), t.keys, t.descriptors);
    if (static_cast<int>(t.keys.size()) < kMinTargetFeatures)
        return refuse("too few features (" + std::to_string(t.keys.size()) + " of " +
                      std::to_string(kMinTargetFeatures) + "); a picture with more detail and contrast is needed");
    impl_->targets.push_back(std::move(t));
    Log::Message("Image target " + name + " registered with " + std::to_string(impl_->targets.back().keys.size()) +
                 " features");
    return true;
}

bool TargetMatcher::RemoveTarget(const std::string& name) {
    auto& ts = impl_->targets;
    auto it = std::find_if(ts.begin(), ts.end(), [&](const Impl::Target& t) { return t.name == name; });
    if (it == ts.end()) return false;
    ts.erase(it);
    return true;
}

size_t TargetMatcher::targetCount() const { return impl_->targets.size(); }

std::vector<std::string> TargetMatcher::targetNames() const {
    std::vector<std::string> names;
    for (const auto& t : impl_->targets) names.push_back(t.name);
    return names;
}

std::vector<TargetSighting> TargetMatcher::Match(const GrayFrame& frame, const CameraIntrinsics& camera) const {
    std::vector<TargetSighting> out;
    for (const auto& t : impl_->targets) out.push_back(TargetSighting{t.name});
    if (impl_->targets.empty() || frame.width <= 0 || frame.height <= 0 || !camera.valid()) return out;
    std::vector<cv::KeyPoint> keys;
    cv::Mat descriptors;
    const cv::Mat image = ToMat(frame);
    cv::ORB::create(kFrameFeatures)->detectAndCompute(image, cv::noArray(), keys, descriptors);
    if (keys.size() < static_cast<size_t>(kMinInliers)) return out;
    for (size_t i = 0; i < impl_->targets.size(); ++i)
        out[i] = impl_->MatchOne(impl_->targets[i], image, keys, descriptors, camera);
    return out;
}

TargetSighting TargetMatcher::Impl::MatchOne(const Target& t, const cv::Mat& frame, const std::vector<cv::KeyPoint>& keys,
                                             const cv::Mat& descriptors, const CameraIntrinsics& camera) const {
    TargetSighting s{t.name};
    std::vector<std::vector<cv::DMatch>> knn;
    cv::BFMatcher(cv::NORM_HAMMING).knnMatch(t.descriptors, descriptors, knn, 2);
    std::vector<cv::Point2f> from, to;
    for (const auto& m : knn) {
        if (m.size() < 2 || m[0].distance >= kRatio * m[1].distance) continue;
        from.push_back(t.keys[m[0].queryIdx].pt);
        to.push_back(keys[m[0].trainIdx].pt);
    }
    if (from.size() < static_cast<size_t>(kMinInliers)) return s;
    std::vector<uint8_t> mask;
    cv::Mat rough = cv::findHomography(from, to, cv::RANSAC, kRansacPixels, mask);
    if (rough.empty()) return s;
    if (std::count(mask.begin(), mask.end(), 1) < kMinInliers) return s;
    // Once the picture is roughly placed, every feature of the target is looked for where it should be,
    // not only the ones whose descriptors matched: more and better-placed points steady the pose.
    std::vector<cv::Point2f> onTarget, inFrame;
    for (const cv::KeyPoint& k : t.keys) onTarget.push_back(k.pt);
    Refine(t, frame, rough, onTarget, inFrame);
    if (inFrame.size() < static_cast<size_t>(kMinInliers)) return s;
    cv::Mat h = cv::findHomography(onTarget, inFrame, cv::RANSAC, kRefinedPixels, mask);
    if (h.empty()) return s;

    std::vector<cv::Point2f> corners{{-0.5f, -0.5f},
                                     {t.size.width - 0.5f, -0.5f},
                                     {t.size.width - 0.5f, t.size.height - 0.5f},
                                     {-0.5f, t.size.height - 0.5f}};
    std::vector<cv::Point2f> seen;
    cv::perspectiveTransform(corners, seen, h);
    // A real sighting keeps the picture's winding (clockwise on screen) and covers some of the frame.
    const double area = QuadArea(seen);
    if (!cv::isContourConvex(seen) || area < kMinAreaShare * camera.width * camera.height) return s;

    // Pixel centres sit at +0.5 in the camera model and in the target's own measure.
    std::vector<cv::Point3f> object;
    std::vector<cv::Point2f> image;
    for (size_t i = 0; i < mask.size(); ++i) {
        if (!mask[i]) continue;
        object.emplace_back(static_cast<float>((onTarget[i].x + 0.5 - t.size.width * 0.5) * t.unitsPerPixel),
                            static_cast<float>((onTarget[i].y + 0.5 - t.size.height * 0.5) * t.unitsPerPixel), 0.f);
        image.emplace_back(inFrame[i].x + 0.5f, inFrame[i].y + 0.5f);
    }
    if (image.size() < static_cast<size_t>(kMinInliers)) return s;
    const cv::Matx33d k(camera.fx, 0, camera.cx, 0, camera.fy, camera.cy, 0, 0, 1);
    cv::Mat rvec, tvec;
    if (!cv::solvePnP(object, image, k, cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_IPPE)) return s;
    cv::solvePnPRefineLM(object, image, k, cv::noArray(), rvec, tvec);
    if (tvec.at<double>(2) <= 0) return s;
    s.found = true;
    s.inliers = static_cast<int>(image.size());
    s.pose = ToEnginePose(rvec, tvec);
    for (int i = 0; i < 4; ++i) s.corners[i] = Vec2(seen[i].x + 0.5f, seen[i].y + 0.5f);
    return s;
}

// Feature positions from coarse pyramid levels are off by a pixel or more, which tilts the pose by
// degrees. Each matched point is placed again by correlating the target's patch around it with the
// frame brought into the target's view through the rough homography; points that do not correlate
// well are left out. `points` keeps the ones placed, `inFrame` gets where they are in the frame.
void TargetMatcher::Impl::Refine(const Target& t, const cv::Mat& frame, const cv::Mat& rough,
                                 std::vector<cv::Point2f>& points, std::vector<cv::Point2f>& inFrame) {
    constexpr int kPatch = 7, kSearch = 4;
    constexpr double kMinCorrelation = 0.8;
    cv::Mat view;
    cv::warpPerspective(frame, view, rough, t.size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP);
    std::vector<cv::Point2f> kept, inView;
    const cv::Rect inside(kPatch + kSearch, kPatch + kSearch, t.size.width - 2 * (kPatch + kSearch),
                          t.size.height - 2 * (kPatch + kSearch));
    cv::Mat score;
    for (const cv::Point2f& p : points) {
        const cv::Point c(cvRound(p.x), cvRound(p.y));
        if (!inside.contains(c)) continue;
        const cv::Mat patch = t.image(cv::Rect(c.x - kPatch, c.y - kPatch, 2 * kPatch + 1, 2 * kPatch + 1));
        const int side = 2 * (kPatch + kSearch) + 1;
        cv::matchTemplate(view(cv::Rect(c.x - kPatch - kSearch, c.y - kPatch - kSearch, side, side)), patch, score,
                          cv::TM_CCOEFF_NORMED);
        double best;
        cv::Point at;
        cv::minMaxLoc(score, nullptr, &best, nullptr, &at);
        if (best < kMinCorrelation) continue;
        kept.emplace_back(static_cast<float>(c.x), static_cast<float>(c.y));
        inView.emplace_back(static_cast<float>(c.x - kSearch + at.x + PeakOffset(score, at, true)),
                            static_cast<float>(c.y - kSearch + at.y + PeakOffset(score, at, false)));
    }
    points = std::move(kept);
    inFrame.clear();
    if (!inView.empty()) cv::perspectiveTransform(inView, inFrame, rough);
}

}  // namespace vexa
