/*
 * Loads glTF models into engine nodes, meshes and materials, saves them back, and builds game
 * objects from them. LoadModel lets tinygltf parse the file and ModelReader convert it; SaveModel
 * runs the reverse through ModelWriter. Both directions mirror z, flip the texture's v and swap
 * the winding, so these three steps must stay matched. Node lists keep parents before their
 * children, which both the writer and InstantiateModel depend on.
 */
#include "engine/render/model_file.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

// Pictures go through the engine's own codecs; tinygltf only reads and writes the JSON and buffers.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace vexa {

namespace fs = std::filesystem;

// Names need not be unique; the first match in node order wins, and -1 means there is none.
int Model::Find(const std::string& name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// ---- handedness: mirror z ----
Vec3 MirrorZ(Vec3 v) { return {v.x, v.y, -v.z}; }
// Mirroring z reverses turns about x and y and leaves turns about z alone. A quarter turn about y
// that took +x to -z must now take it to +z, which is the opposite turn. Applying the mirror twice
// gives the original, so reading and writing share it.
Quat MirrorZ(Quat q) { return Quat(q.w, -q.x, -q.y, q.z); }

// Always returns false, so a caller can report and leave in one statement. A null `error` drops
// the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// ---- reading ----

// A texture URI names a file in the model's folder or below it, nothing else.
bool SafeRelativeUri(const std::string& uri) {
    // A colon would allow a drive letter or a scheme such as "file:", and a backslash separates
    // folders on Windows but not elsewhere, so both are refused on every platform.
    if (uri.empty() || uri.find(':') != std::string::npos || uri.find('\\') != std::string::npos) return false;
    fs::path p(uri);
    if (p.is_absolute()) return false;
    // Any ".." part is refused, even one that would stay inside: "a/../b.png" fails just as
    // "../b.png" does.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Element `i` of an accessor as `count` floats; normalised integer components are scaled to 0..1.
class AccessorReader {
public:
    // Each early return leaves ok_ false, so a bad index, view or buffer shows up as a reader that
    // is not ok and has a count of 0. Callers check ok() before reading elements.
    AccessorReader(const tinygltf::Model& model, int accessorIndex) {
        if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return;
        accessor_ = &model.accessors[accessorIndex];
        if (accessor_->bufferView < 0 || accessor_->bufferView >= static_cast<int>(model.bufferViews.size())) return;
        const auto& view = model.bufferViews[accessor_->bufferView];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return;
        const auto& buffer = model.buffers[view.buffer];
        components_ = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor_->type));
        componentSize_ = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor_->componentType));
        if (components_ <= 0 || componentSize_ <= 0) return;
        // The view may interleave several attributes, so the step between elements can be larger
        // than the element itself.
        stride_ = accessor_->ByteStride(view);
        if (stride_ <= 0) return;
        const size_t start = view.byteOffset + accessor_->byteOffset;
        // The last element needs only its own bytes, not a full stride: three elements of three
        // floats at a stride of 16 take 2 * 16 + 12 = 44 bytes, not 48.
        const size_t last = accessor_->count == 0 ? 0 : (accessor_->count - 1) * static_cast<size_t>(stride_) +
                                                          static_cast<size_t>(components_ * componentSize_);
        if (start + last > buffer.data.size() || view.byteOffset + view.byteLength > buffer.data.size()) return;
        data_ = buffer.data.data() + start;
        ok_ = true;
    }

    bool ok() const { return ok_; }
    size_t count() const { return ok_ ? accessor_->count : 0; }
    int components() const { return components_; }

    // Needs ok() and an `i` below count(). Bytes are divided by 255 and shorts by 65535, so byte
    // 255 gives 1.0 and byte 51 gives 0.2; other integer types read as 0.
    float Float(size_t i, int c) const {
        const uint8_t* p = data_ + i * static_cast<size_t>(stride_) + static_cast<size_t>(c * componentSize_);
        switch (accessor_->componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied bytewise because the data may not be aligned for a float.
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p / 255.f;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return v / 65535.f;
            }
            default: return 0.f;
        }
    }

    uint32_t Index(size_t i) const {
        const uint8_t* p = data_ + i * static_cast<size_t>(stride_);
        switch (accessor_->componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
            // An unsupported type yields the largest value, which the caller's check against the
            // vertex count then rejects.
            default: return UINT32_MAX;
        }
    }

private:
    const tinygltf::Accessor* accessor_ = nullptr;
    const uint8_t* data_ = nullptr;
    int components_ = 0;
    int componentSize_ = 0;
    int stride_ = 0;
    bool ok_ = false;
};

class ModelReader {
public:
    ModelReader(const tinygltf::Model& file, fs::path folder) : file_(file), folder_(std::move(folder)) {}

    std::optional<Model> Read(std::string* error) {
        Model model;
        const int sceneIndex = file_.defaultScene >= 0 ? file_.defaultScene : 0;
        std::vector<int> roots;
        if (sceneIndex < static_cast<int>(file_.scenes.size())) {
            roots = file_.scenes[sceneIndex].nodes;
        } else {
            for (size_t i = 0; i < file_.nodes.size(); ++i) roots.push_back(static_cast<int>(i));
        }
        // Shared by all roots, so a node reached twice, through a cycle or through two parents,
        // fails the load. This also bounds the recursion in AddNode.
        std::vector<bool> visited(file_.nodes.size(), false);
        for (int root : roots)
            if (!AddNode(model, root, -1, visited, error)) return std::nullopt;
        return model;
    }

private:
    // Works depth first: converts the node, appends it, then recurses with its new index as the
    // parent. Indices in the result differ from those in the file, since they follow the order of
    // the visit.
    bool AddNode(Model& model, int index, int parent, std::vector<bool>& visited, std::string* error) {
        if (index < 0 || index >= static_cast<int>(file_.nodes.size()))
            return Fail(error, "node " + std::to_string(index) + " does not exist");
        if (visited[index]) return Fail(error, "node " + std::to_string(index) + " appears twice in the tree");
        visited[index] = true;
        const auto& n = file_.nodes[index];
        ModelNode node;
        node.name = n.name.empty() ? "Node" + std::to_string(index) : n.name;
        node.parent = parent;
        // A node gives either a matrix or separate parts. The matrix is stored by columns, as glm
        // indexes it: element 12, the x translation, goes to m[3][0]. Skew and perspective are
        // computed by glm but not kept.
        if (n.matrix.size() == 16) {
            glm::mat4 m(1.f);
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(n.matrix[c * 4 + r]);
            Vec3 skew;
            Vec4 perspective;
            glm::quat rotation;
            glm::vec3 translation, scale;
            glm::decompose(m, scale, rotation, translation, skew, perspective);
            node.position = translation;
            node.rotation = rotation;
            node.scale = scale;
        } else {
            if (n.translation.size() == 3) node.position = Vec3(n.translation[0], n.translation[1], n.translation[2]);
            if (n.rotation.size() == 4)
                node.rotation = glm::normalize(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                                    static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
            if (n.scale.size() == 3) node.scale = Vec3(n.scale[0], n.scale[1], n.scale[2]);
        }
        // Scale needs no mirroring: flipping z before and after a scale along the axes cancels
        // out.
        node.position = MirrorZ(node.position);
        node.rotation = MirrorZ(node.rotation);
        if (n.mesh >= 0) {
            if (n.mesh >= static_cast<int>(file_.meshes.size())) return Fail(error, "node '" + node.name + "' names a missing mesh");
            if (!ReadMesh(file_.meshes[n.mesh], node, error)) return false;
        }
        // Taken before the node is appended, so it is the index the node is about to get, and the
        // children can name it as their parent.
        const int self = static_cast<int>(model.nodes.size());
        model.nodes.push_back(std::move(node));
        for (int child : n.children)
            if (!AddNode(model, child, self, visited, error)) return false;
        return true;
    }

    // Merges all triangle primitives of a file mesh into one engine mesh: their vertices are
    // appended to common arrays, and each primitive becomes a sub-mesh with its own material
    // entry.
    bool ReadMesh(const tinygltf::Mesh& m, ModelNode& node, std::string* error) {
        auto mesh = Mesh::Make(m.name.empty() ? node.name : m.name);
        std::vector<Vec3> positions, normals;
        std::vector<Vec2> uv;
        std::vector<Color> colors;
        std::vector<std::vector<int>> subMeshes;
        // An attribute is kept only if every primitive read has it for all its vertices. Once one
        // lacks it, the flag stays false and the partly filled array is dropped, because the mesh
        // needs exactly one value per vertex.
        bool allNormals = true, allUv = true, allColors = true;
        for (const auto& prim : m.primitives) {
            if (prim.mode != TINYGLTF_MODE_TRIANGLES) {
                Log::Warning("Model '" + node.name + "': a primitive that is not a triangle list is skipped");
                continue;
            }
            auto attribute = [&](const char* name) {
                auto it = prim.attributes.find(name);
                return AccessorReader(file_, it == prim.attributes.end() ? -1 : it->second);
            };
            AccessorReader pos = attribute("POSITION");
            if (!pos.ok() || pos.components() != 3) return Fail(error, "mesh '" + mesh->name() + "' has no readable positions");
            // Taken before this primitive's vertices are appended. If the first primitive has 4
            // vertices, index 2 of the second becomes 4 + 2 = 6.
            const size_t base = positions.size();
            const size_t count = pos.count();
            for (size_t i = 0; i < count; ++i) positions.push_back(MirrorZ(Vec3(pos.Float(i, 0), pos.Float(i, 1), pos.Float(i, 2))));

            AccessorReader nor = attribute("NORMAL");
            allNormals = allNormals && nor.ok() && nor.components() == 3 && nor.count() == count;
            if (allNormals)
                for (size_t i = 0; i < count; ++i) normals.push_back(MirrorZ(Vec3(nor.Float(i, 0), nor.Float(i, 1), nor.Float(i, 2))));
            AccessorReader tex = attribute("TEXCOORD_0");
            allUv = allUv && tex.ok() && tex.components() == 2 && tex.count() == count;
            // The vertical texture axis runs the other way in the file: v = 0.25 becomes 0.75.
            if (allUv)
                for (size_t i = 0; i < count; ++i) uv.push_back(Vec2(tex.Float(i, 0), 1.f - tex.Float(i, 1)));
            AccessorReader col = attribute("COLOR_0");
            allColors = allColors && col.ok() && col.components() >= 3 && col.count() == count;
            if (allColors)
                for (size_t i = 0; i < count; ++i)
                    colors.push_back(Color(col.Float(i, 0), col.Float(i, 1), col.Float(i, 2), col.components() == 4 ? col.Float(i, 3) : 1.f));

            std::vector<int> triangles;
            if (prim.indices >= 0) {
                AccessorReader idx(file_, prim.indices);
                if (!idx.ok() || idx.components() != 1) return Fail(error, "mesh '" + mesh->name() + "' has unreadable indices");
                triangles.reserve(idx.count());
                for (size_t i = 0; i < idx.count(); ++i) {
                    const uint32_t v = idx.Index(i);
                    // Checked before `base` is added; afterwards a bad index could land on another
                    // primitive's vertex and pass.
                    if (v >= count) return Fail(error, "mesh '" + mesh->name() + "' has an index past its vertices");
                    triangles.push_back(static_cast<int>(base + v));
                }
            } else {
                // Without indices, each three vertices in a row form a triangle.
                for (size_t i = 0; i < count; ++i) triangles.push_back(static_cast<int>(base + i));
            }
            if (triangles.size() % 3 != 0) return Fail(error, "mesh '" + mesh->name() + "' has a broken triangle list");
            // Mirroring turns the winding over; swap two corners to keep faces facing out.
            for (size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t + 1], triangles[t + 2]);
            subMeshes.push_back(std::move(triangles));
            // Added together with the sub-mesh, so material i belongs to sub-mesh i; a skipped
            // primitive adds neither.
            node.materials.push_back(ReadMaterial(prim.material));
        }
        if (subMeshes.empty()) return true;  // nothing drawable: the node stays a plain node
        // The vertices go in first because SetTriangles checks its indices against them.
        mesh->SetVertices(std::move(positions));
        if (allNormals) mesh->SetNormals(std::move(normals));
        if (allUv) mesh->SetUv(std::move(uv));
        if (allColors) mesh->SetColors(std::move(colors));
        mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
        for (size_t s = 0; s < subMeshes.size(); ++s)
            if (!mesh->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s)))
                return Fail(error, "mesh '" + mesh->name() + "' was refused");
        // Has to wait until the triangles are in, since the normals are built from the faces.
        if (!allNormals) mesh->RecalculateNormals();
        node.mesh = std::move(mesh);
        return true;
    }

    // Converts each file material once and hands the same object to every primitive that names it,
    // so editing it changes them all. A primitive without a valid material gets the engine-wide
    // default.
    MaterialPtr ReadMaterial(int index) {
        if (index < 0 || index >= static_cast<int>(file_.materials.size())) return Material::Default();
        auto found = materials_.find(index);
        if (found != materials_.end()) return found->second;
        const auto& m = file_.materials[index];
        auto material = Material::Make(Material::kDefaultShader, m.name);
        const auto& factor = m.pbrMetallicRoughness.baseColorFactor;
        if (factor.size() == 4)
            material->SetColor(Color(static_cast<float>(factor[0]), static_cast<float>(factor[1]), static_cast<float>(factor[2]),
                                     static_cast<float>(factor[3])));
        material->SetDoubleSided(m.doubleSided);
        // Only "BLEND" moves the material to the transparent queue; other alpha modes keep the
        // geometry queue.
        if (m.alphaMode == "BLEND") material->SetRenderQueue(Material::kQueueTransparent);
        if (auto texture = ReadTexture(m.pbrMetallicRoughness.baseColorTexture.index)) material->SetMainTexture(std::move(texture));
        materials_[index] = material;
        return material;
    }

    // Cached by picture rather than by texture entry, so two entries with the same source share
    // one Texture. Returns null when there is nothing to show, and the material then simply has no
    // main texture.
    TexturePtr ReadTexture(int index) {
        if (index < 0 || index >= static_cast<int>(file_.textures.size())) return nullptr;
        const int source = file_.textures[index].source;
        if (source < 0 || source >= static_cast<int>(file_.images.size())) return nullptr;
        auto found = textures_.find(source);
        if (found != textures_.end()) return found->second;
        const auto& image = file_.images[source];
        TexturePtr texture;
        std::string why;
        // Holds for pictures that DecodeEmbeddedImage has already unpacked to RGBA8. A picture
        // that is only named by a URI has no pixels here and is loaded from the model's folder
        // below.
        if (!image.image.empty() && image.width > 0 && image.height > 0 && image.component == 4 && image.bits == 8) {
            std::vector<Rgba8> pixels(static_cast<size_t>(image.width) * image.height);
            std::memcpy(pixels.data(), image.image.data(), std::min(pixels.size() * 4, image.image.size()));
            texture = Texture::FromPixels(image.width, image.height, std::move(pixels));
        } else if (!image.uri.empty()) {
            if (SafeRelativeUri(image.uri)) texture = LoadImageFile((folder_ / image.uri).string(), &why);
            else why = "its name points outside the model's folder";
        } else {
            why = "it has no picture";
        }
        if (!texture) {
            Log::Warning("Model texture '" + (image.uri.empty() ? image.name : image.uri) + "' not loaded: " + why);
        } else {
            // The texture is named after the file without folder or extension: "textures/wood.png"
            // gives "wood".
            texture->SetName(fs::path(image.uri.empty() ? image.name : image.uri).stem().string());
        }
        // Failures are stored as well, so a missing picture used by ten materials is tried and
        // logged once.
        textures_[source] = texture;
        return texture;
    }

    // Held by reference: the parsed file must outlive the reader.
    const tinygltf::Model& file_;
    fs::path folder_;
    std::map<int, MaterialPtr> materials_;
    std::map<int, TexturePtr> textures_;
};

// Embedded pictures of a .glb: decoded by the engine, handed over as RGBA8.
bool DecodeEmbeddedImage(tinygltf::Image* image, const int, std::string* err, std::string*, int, int,
                         const unsigned char* bytes, int size, void*) {
    std::string why;
    auto texture = DecodeImage(bytes, static_cast<size_t>(size), &why);
    if (!texture) {
        // Appended rather than assigned, so messages already gathered in the string are kept.
        if (err) *err += "embedded picture: " + why + "\n";
        return false;
    }
    image->width = texture->width();
    image->height = texture->height();
    // ReadTexture accepts decoded pixels only with exactly this layout of four components of 8
    // bits, so the two must change together.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    const auto pixels = texture->pixels();
    image->image.resize(pixels.size() * 4);
    std::memcpy(image->image.data(), pixels.data(), image->image.size());
    return true;
}

// ---- writing ----

std::string SafeFileStem(const std::string& name, const std::string& fallback) {
    // Replaces each character other than letters, digits, '-' and '_' with '_': "Oak (old)"
    // becomes "Oak__old_". The fallback serves only for an empty name. The cast matters because
    // isalnum is undefined for negative values.
    std::string out;
    for (char c : name)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out.empty() ? fallback : out;
}

class ModelWriter {
public:
    // Creates buffer 0 and scene 0 up front, because AddView and Write address them by index.
    // Everything is appended to this one file, so a writer serves a single Write.
    ModelWriter(fs::path folder, std::string stem) : folder_(std::move(folder)), stem_(std::move(stem)) {
        file_.asset.version = "2.0";
        file_.asset.generator = "vexa";
        file_.buffers.emplace_back();
        file_.buffers[0].uri = stem_ + ".bin";
        file_.scenes.emplace_back();
        file_.defaultScene = 0;
    }

    bool Write(const Model& model, const std::string& path, std::string* error) {
        for (size_t i = 0; i < model.nodes.size(); ++i) {
            const ModelNode& node = model.nodes[i];
            // The parent's entry must already exist when the child is linked to it below; a node 2
            // that names parent 2 or 3 is refused.
            if (node.parent >= static_cast<int>(i)) return Fail(error, "node '" + node.name + "' comes before its parent");
            tinygltf::Node n;
            n.name = node.name;
            const Vec3 p = MirrorZ(node.position);
            const Quat q = MirrorZ(node.rotation);
            n.translation = {p.x, p.y, p.z};
            n.rotation = {q.x, q.y, q.z, q.w};
            n.scale = {node.scale.x, node.scale.y, node.scale.z};
            if (node.mesh) {
                n.mesh = WriteMesh(node, error);
                // WriteMesh has already filled in the error.
                if (n.mesh < 0) return false;
            }
            file_.nodes.push_back(std::move(n));
            if (node.parent < 0) file_.scenes[0].nodes.push_back(static_cast<int>(i));
            else file_.nodes[node.parent].children.push_back(static_cast<int>(i));
        }
        // The pictures are known only after all nodes are written, since WriteTexture collects
        // them along the way. They are saved before the model file that refers to them.
        for (const auto& [texture, image] : images_) {
            const fs::path picture = folder_ / file_.images[image].uri;
            if (!SavePng(*texture, picture.string())) return Fail(error, "cannot write " + picture.string());
        }
        tinygltf::TinyGLTF writer;
        // The flags ask for pictures and buffers kept outside the file, and for indented JSON
        // rather than the binary form.
        if (!writer.WriteGltfSceneToFile(&file_, path, false, false, true, false)) return Fail(error, "cannot write " + path);
        return true;
    }

private:
    // Returns the new mesh's index, or -1 after reporting an error. Since at least one triangle is
    // required, the loop over the sub-meshes yields at least one primitive.
    int WriteMesh(const ModelNode& node, std::string* error) {
        const Mesh& mesh = *node.mesh;
        if (mesh.vertexCount() == 0 || mesh.triangleCount() == 0) {
            Fail(error, "mesh of node '" + node.name + "' is empty");
            return -1;
        }
        tinygltf::Mesh m;
        m.name = mesh.name();
        std::vector<float> positions;
        for (Vec3 v : mesh.vertices()) {
            const Vec3 w = MirrorZ(v);
            positions.insert(positions.end(), {w.x, w.y, w.z});
        }
        // Written once and referred to by every primitive; the primitives differ only in their
        // indices and material.
        std::map<std::string, int> attributes;
        attributes["POSITION"] = AddAccessor(positions, TINYGLTF_TYPE_VEC3, 3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
        if (mesh.hasNormals()) {
            std::vector<float> normals;
            for (Vec3 v : mesh.normals()) {
                const Vec3 w = MirrorZ(v);
                normals.insert(normals.end(), {w.x, w.y, w.z});
            }
            attributes["NORMAL"] = AddAccessor(normals, TINYGLTF_TYPE_VEC3, 3, TINYGLTF_TARGET_ARRAY_BUFFER, false);
        }
        if (mesh.hasUv()) {
            std::vector<float> uv;
            for (Vec2 t : mesh.uv()) uv.insert(uv.end(), {t.x, 1.f - t.y});
            attributes["TEXCOORD_0"] = AddAccessor(uv, TINYGLTF_TYPE_VEC2, 2, TINYGLTF_TARGET_ARRAY_BUFFER, false);
        }
        if (mesh.hasColors()) {
            std::vector<float> colors;
            for (Color c : mesh.colors()) colors.insert(colors.end(), {c.r, c.g, c.b, c.a});
            attributes["COLOR_0"] = AddAccessor(colors, TINYGLTF_TYPE_VEC4, 4, TINYGLTF_TARGET_ARRAY_BUFFER, false);
        }
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            // A copy, because the winding is swapped back for the file: (0, 1, 2) is written as
            // (0, 2, 1), while the mesh itself stays unchanged.
            std::vector<int> triangles = mesh.triangles(s);
            if (triangles.empty()) continue;
            for (size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t + 1], triangles[t + 2]);
            tinygltf::Primitive prim;
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            prim.attributes = attributes;
            prim.indices = AddIndices(triangles);
            // The last material serves any sub-meshes beyond the list, the same rule as in
            // MeshRenderer::MaterialFor.
            const MaterialPtr& material = node.materials.empty()
                                              ? Material::Default()
                                              : node.materials[std::min<size_t>(s, node.materials.size() - 1)];
            prim.material = WriteMaterial(material);
            m.primitives.push_back(std::move(prim));
        }
        file_.meshes.push_back(std::move(m));
        return static_cast<int>(file_.meshes.size()) - 1;
    }

    int AddView(const void* data, size_t bytes, int target) {
        // Each view starts on a multiple of four, as float and 32-bit index data need: a buffer of
        // 6 bytes is first padded to 8. The offset must therefore be taken after the padding and
        // before the data is added.
        auto& buffer = file_.buffers[0].data;
        while (buffer.size() % 4) buffer.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = buffer.size();
        view.byteLength = bytes;
        view.target = target;
        const auto* p = static_cast<const uint8_t*>(data);
        buffer.insert(buffer.end(), p, p + bytes);
        file_.bufferViews.push_back(view);
        return static_cast<int>(file_.bufferViews.size()) - 1;
    }

    int AddAccessor(const std::vector<float>& values, int type, int components, int target, bool bounds) {
        tinygltf::Accessor accessor;
        accessor.bufferView = AddView(values.data(), values.size() * sizeof(float), target);
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        accessor.type = type;
        // Counts elements, not floats: 12 floats with 3 components are 4 positions.
        accessor.count = values.size() / components;
        if (bounds) {  // positions must carry their box
            accessor.minValues.assign(components, std::numeric_limits<double>::max());
            accessor.maxValues.assign(components, std::numeric_limits<double>::lowest());
            for (size_t i = 0; i < values.size(); ++i) {
                // The values lie flat, so the remainder picks the axis: value 7 of a list of
                // positions has 7 % 3 = 1, which is y.
                const size_t c = i % components;
                accessor.minValues[c] = std::min<double>(accessor.minValues[c], values[i]);
                accessor.maxValues[c] = std::max<double>(accessor.maxValues[c], values[i]);
            }
        }
        file_.accessors.push_back(std::move(accessor));
        return static_cast<int>(file_.accessors.size()) - 1;
    }

    int AddIndices(const std::vector<int>& triangles) {
        // Indices are written as 32-bit whatever the mesh's size, matching the component type set
        // below. The conversion from int keeps their values because Mesh::SetTriangles refuses
        // negative ones.
        std::vector<uint32_t> indices(triangles.begin(), triangles.end());
        tinygltf::Accessor accessor;
        accessor.bufferView = AddView(indices.data(), indices.size() * sizeof(uint32_t), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        accessor.type = TINYGLTF_TYPE_SCALAR;
        accessor.count = indices.size();
        file_.accessors.push_back(std::move(accessor));
        return static_cast<int>(file_.accessors.size()) - 1;
    }

    // Writes each material once, recognised by its address, and returns its index in the file.
    // Colour, main texture, sidedness and transparency are carried over, but the shader name and
    // the other properties are not.
    int WriteMaterial(const MaterialPtr& material) {
        auto found = materials_.find(material.get());
        if (found != materials_.end()) return found->second;
        tinygltf::Material m;
        m.name = material->name();
        const Color c = material->color();
        m.pbrMetallicRoughness.baseColorFactor = {c.r, c.g, c.b, c.a};
        m.pbrMetallicRoughness.metallicFactor = 0.0;
        m.pbrMetallicRoughness.roughnessFactor = 0.8;
        m.doubleSided = material->doubleSided();
        // Any queue from 3000 up becomes "BLEND", and reading it back gives exactly 3000, so a
        // queue of 3100 does not survive a round trip.
        if (material->renderQueue() >= Material::kQueueTransparent) m.alphaMode = "BLEND";
        if (TexturePtr texture = material->mainTexture()) m.pbrMetallicRoughness.baseColorTexture.index = WriteTexture(texture);
        file_.materials.push_back(std::move(m));
        const int index = static_cast<int>(file_.materials.size()) - 1;
        materials_[material.get()] = index;
        return index;
    }

    // Adds a new texture entry on each call but only one picture per Texture, so materials that
    // share a texture also share its file.
    int WriteTexture(const TexturePtr& texture) {
        auto found = images_.find(texture);
        int image;
        if (found != images_.end()) {
            image = found->second;
        } else {
            tinygltf::Image img;
            // The model's stem goes in front: texture "wood" of model "crate" is saved as
            // "crate_wood.png", and a second, different "wood" arriving next as
            // "crate_wood_1.png".
            std::string name = stem_ + "_" + SafeFileStem(texture->name(), "texture" + std::to_string(file_.images.size()));
            // Two different textures of the same name get different files.
            for (const auto& existing : file_.images)
                if (existing.uri == name + ".png") name += "_" + std::to_string(file_.images.size());
            img.uri = name + ".png";
            img.mimeType = "image/png";
            file_.images.push_back(std::move(img));
            image = static_cast<int>(file_.images.size()) - 1;
            images_[texture] = image;
        }
        tinygltf::Texture t;
        t.source = image;
        file_.textures.push_back(t);
        return static_cast<int>(file_.textures.size()) - 1;
    }

    fs::path folder_;
    std::string stem_;
    tinygltf::Model file_;
    // Raw pointers suffice as keys, because the model being written keeps its materials alive
    // during Write.
    std::map<const Material*, int> materials_;
    std::map<TexturePtr, int> images_;
};

}  // namespace

std::optional<Model> LoadModel(const std::string& path, std::string* error) {
    tinygltf::TinyGLTF loader;
    // Must be set before loading: tinygltf is built here without its own picture decoder.
    loader.SetImageLoader(DecodeEmbeddedImage, nullptr);
    tinygltf::Model file;
    std::string err, warn;
    const bool binary = fs::path(path).extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&file, &err, &warn, path) : loader.LoadASCIIFromFile(&file, &err, &warn, path);
    if (!ok) {
        Fail(error, "cannot read model " + path + ": " + (err.empty() ? "unknown error" : err));
        return std::nullopt;
    }
    if (!warn.empty()) Log::Warning("Model " + path + ": " + warn);
    std::string why;
    // The result holds engine objects only, so the parsed file can go when this function returns.
    // The folder is what picture URIs are resolved against.
    auto model = ModelReader(file, fs::path(path).parent_path()).Read(&why);
    if (!model) Fail(error, "model " + path + ": " + why);
    return model;
}

std::shared_ptr<const Model> LoadModelShared(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Model>> cache;
    // Held during the load as well, so two threads asking for the same path read it once; a
    // request for another path waits too.
    std::lock_guard<std::mutex> lock(mutex);
    // The key is the path as written, so two spellings of one file load twice. Entries stay until
    // the program ends, so later changes to a loaded file are not picked up.
    auto found = cache.find(path);
    if (found != cache.end()) return found->second;
    std::string error;
    auto model = LoadModel(path, &error);
    if (!model) {
        Log::Error(error);
        return nullptr;  // not cached: a file that appears later is read then
    }
    auto shared = std::make_shared<const Model>(std::move(*model));
    cache[path] = shared;
    return shared;
}

bool SaveModel(const Model& model, const std::string& path, std::string* error) {
    const fs::path file(path);
    std::error_code ec;
    // An error here is not reported by itself; it is left to the writes that follow to fail.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // The cleaned stem names only the buffer and the pictures; the model file keeps the path as
    // given. "my crate.gltf" therefore goes with "my_crate.bin".
    return ModelWriter(file.parent_path(), SafeFileStem(file.stem().string(), "model")).Write(model, path, error);
}

// Builds one object per node under a new root and returns the root. Meshes and materials are
// shared with the model and with its other instances; MeshRenderer::material() gives an instance
// its own copy to edit.
GameObject& InstantiateModel(const Model& model, std::string rootName, Transform* parent) {
    GameObject& root = GameObject::Create(std::move(rootName), parent);
    std::vector<Transform*> made;
    made.reserve(model.nodes.size());
    for (const ModelNode& node : model.nodes) {
        // `made` runs parallel to the model's nodes, so a parent index works directly in it. A
        // node without a parent, or whose parent has not been made yet, goes under the root.
        Transform* under = node.parent >= 0 && node.parent < static_cast<int>(made.size()) ? made[node.parent] : &root.transform();
        GameObject& go = GameObject::Create(node.name, under);
        Transform& t = go.transform();
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        if (node.mesh) {
            go.AddComponent<MeshFilter>().SetMesh(node.mesh);
            go.AddComponent<MeshRenderer>().SetSharedMaterials(node.materials);
        }
        // Needed for every node, with or without a mesh; skipping one would shift the parent
        // indices of all later nodes.
        made.push_back(&t);
    }
    return root;
}

}  // namespace vexa
