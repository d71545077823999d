#include "engine/render/detail/GlBackend.h"

#include "engine/core/Assert.h"
#include "engine/core/JobQueue.h"
#include "engine/core/Log.h"
#include "engine/render/GlInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/GpuRegistry.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine::render::detail {
namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kNoSwizzle = true;  // WebGL 2 leaves texture swizzles out of OpenGL ES 3.0
#else
constexpr bool kNoSwizzle = false;
#endif
#ifdef GL_BGRA
constexpr GLenum kWindowByteOrder = GL_BGRA;  // desktop GL
#else
constexpr GLenum kWindowByteOrder = GL_RGBA;  // an ES header (the page's) has no BGRA; the GL is ES there
#endif

// Each byte twice: coverage as luminance and alpha.
std::vector<uint8_t> DoubleBytes(const uint8_t* bytes, size_t n) {
  std::vector<uint8_t> out(n * 2);
  for (size_t i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = bytes[i];
  return out;
}

// Writes only where the mask shape is visible; colour writes are off while it draws.
const char* kMaskFragment = R"(
in highp vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color;
  if (c.a < 0.01) discard;
  fragColor = c;
}
)";

// One cache entry per shader. An id of 0 with `failed` unset means the build has not been tried
// yet; `failed` makes the error final, so a broken shader is compiled and logged once and not at
// every draw.
struct Program {
  GLuint id = 0;
  bool failed = false;
  GLint uTexture = -1, uTexelSize = -1;
  std::unordered_map<std::string, GLint> locations;
  std::shared_ptr<const Shader> keep;  // keeps the address stable while cached
};

// Returns the shader object, or 0 with the stage and the driver's message in `error`. The failed
// object is deleted here, so the caller has only successes to release.
GLuint Compile(GLenum type, const std::string& source, const std::string& shaderName, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {};
    glGetShaderInfoLog(s, sizeof(buf) - 1, nullptr, buf);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + buf;
    glDeleteShader(s);
    (void)shaderName;
    return 0;
  }
  return s;
}

// Driver messages often span several lines; flattening them keeps each failure to a single log
// line.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A vertex array over a vertex and an index buffer, in the layout of Vertex.
void MakeVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_SHORT, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, uvRect)));
  glBindVertexArray(0);
}

// The draw states the game's screens use, warmed ahead of their first draw: a software GL compiles
// code for each new combination of shader, blending and kind of texture when it first draws with it
// (the character shader's costs the hub's first frame 5-10 ms). Sheets are two-power wide and not
// high, pictures neither, glyph pages both. Only the states the screens draw with: a state warmed
// for nothing can cost a frame far more than that.
struct WarmState {
  const char* shader;
  bool blended;
  Texture::Format format;
  int width, height;  // of the texture drawn with: whether each is a power of two
};
constexpr WarmState kWarmStates[] = {
    {"character", true, Texture::Format::Rgba8, 3, 3}, {"sprite", false, Texture::Format::Rgba8, 3, 3},
    {"sprite", true, Texture::Format::Rgba8, 4, 3},    {"sprite", true, Texture::Format::Rgba8, 3, 3},
    {"sprite", true, Texture::Format::Rgba8, 4, 4},    {"sprite", true, Texture::Format::Alpha8, 4, 4},
};
}  // namespace

struct GlBackend::State {
  uint64_t epoch = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  size_t vboCapacity = 0, iboCapacity = 0;
  std::unordered_map<const Shader*, Program> programs;
  std::shared_ptr<const Shader> maskShader;
  std::unordered_set<const Texture*> warnedLost;
  // A sheet's CPU copy is let go on a worker: returning 16 MB to the system costs the frame thread
  // several milliseconds on a loaded machine.
  JobQueue<std::vector<uint8_t>, char> freer{[](const std::vector<uint8_t>&) { return char(0); }};

  GLuint warmVao = 0, warmVbo = 0, warmIbo = 0;
  size_t warmed = 0;  // states of kWarmStates drawn so far
  std::vector<std::shared_ptr<Texture>> warmTextures;

  // Draws one more state of kWarmStates with a triangle of no area (nothing is written); false
  // once every one has been drawn.
  bool WarmNext() {
    if (warmed >= std::size(kWarmStates)) return false;
    const WarmState& w = kWarmStates[warmed++];
    if (!warmVao) {
      MakeVertexArray(warmVao, warmVbo, warmIbo);
      const Vertex v[3] = {};
      const uint32_t i[3] = {0, 1, 2};
      glBindVertexArray(warmVao);
      glBufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STATIC_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(i), i, GL_STATIC_DRAW);
      glBindVertexArray(0);
    }
    std::shared_ptr<Texture> texture =
        w.format == Texture::Format::Alpha8
            ? Texture::CreateAlpha8(w.width, w.height, "warm-up")
            : Texture::FromRgba(w.width, w.height, std::vector<uint8_t>(size_t(w.width * w.height * 4), 255),
                                "warm-up");
    std::shared_ptr<const Shader> shader = FindShader(w.shader);
    Program& program = ProgramFor(shader ? shader : FindShader("sprite"));
    const GLuint name = Resident(*texture);
    if (!program.failed && name) {
      glDisable(GL_SCISSOR_TEST);
      glDisable(GL_STENCIL_TEST);
      if (w.blended) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, name);
      glUseProgram(program.id);
      if (program.uTexture >= 0) glUniform1i(program.uTexture, 0);
      glBindVertexArray(warmVao);
      glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
      glBindVertexArray(0);
      glEnable(GL_BLEND);
      gl::DrainErrors("draw state warm-up");
    }
    warmTextures.push_back(std::move(texture));  // alive while the GL may still read it
    if (warmed == std::size(kWarmStates)) warmTextures.clear();
    return warmed < std::size(kWarmStates);
  }

  void LetGo(std::vector<uint8_t>& pixels) {
    freer.TakeResults();
    freer.Submit(std::exchange(pixels, {}));
  }

  // Builds the program on the first request and answers from the cache afterwards. The returned
  // reference stays valid when more shaders are added, because unordered_map does not move its
  // elements on a rehash; Execute relies on this when it compares program pointers.
  Program& ProgramFor(const std::shared_ptr<const Shader>& shader) {
    Program& p = programs[shader.get()];
    if (p.id || p.failed) return p;
    // The cache key is an address. Holding the shader, even when its build fails, prevents a new
    // shader from being allocated there and picking up this entry.
    p.keep = shader;
    std::string error;
    const std::string& vbody = shader->vertexBody.empty() ? DefaultVertexBody() : shader->vertexBody;
    GLuint vs = Compile(GL_VERTEX_SHADER, gl::ShaderPreamble(gl::Stage::Vertex) + vbody, shader->name, error);
    // The fragment stage is skipped when the vertex stage failed, so `error` still holds the first
    // message.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, gl::ShaderPreamble(gl::Stage::Fragment) + shader->fragmentBody,
                             shader->name, error)
                   : 0;
    if (vs && fs) {
      p.id = glCreateProgram();
      glAttachShader(p.id, vs);
      glAttachShader(p.id, fs);
      glLinkProgram(p.id);
      GLint linked = 0;
      glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
      if (!linked) {
        char buf[1024] = {};
        glGetProgramInfoLog(p.id, sizeof(buf) - 1, nullptr, buf);
        error = std::string("link: ") + buf;
        glDeleteProgram(p.id);
        p.id = 0;
      }
    }
    // Linking is over, so the shader objects can go. GL keeps an attached shader alive until its
    // program is deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!p.id) {
      p.failed = true;
      log::Error("shader '{}' cannot be built: {}", shader->name, OneLine(error));
      return p;
    }
    p.uTexture = glGetUniformLocation(p.id, "u_texture");
    p.uTexelSize = glGetUniformLocation(p.id, "u_texelSize");
    return p;
  }

  // Caches the answer -1 too, so a material value that the shader does not use costs one GL query
  // and not one per draw.
  GLint Location(Program& p, const std::string& name) {
    auto it = p.locations.find(name);
    if (it != p.locations.end()) return it->second;
    GLint loc = glGetUniformLocation(p.id, name.c_str());
    p.locations.emplace(name, loc);
    return loc;
  }

  // RGBA pictures can be sent in row bands over several frames; coverage pages go whole.
  static bool Bandable(const Texture& t) {
    return t.GetFormat() == Texture::Format::Rgba8 && !TextureAccess::Dynamic(t);
  }

  // Forgets a GL name made by an earlier renderer (that context is gone): the texture starts again.
  void Reclaim(Texture& t) {
    unsigned& name = TextureAccess::GlName(t);
    if (name == 0 || TextureAccess::GlEpoch(t) == epoch) return;
    name = 0;
    TextureAccess::UploadedRows(t) = 0;
    TextureAccess::MarkAllDirty(t);
  }

  // A GL name with the texture's filtering and edges, bound, and on the renderer's list.
  void Allocate(Texture& t) {
    unsigned& name = TextureAccess::GlName(t);
    glGenTextures(1, &name);
    TextureAccess::GlEpoch(t) = epoch;
    TextureAccess::UploadedRows(t) = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    reg.resident.insert(&t);
  }

  // Sends the rows of an RGBA picture up to `untilRow` (storage made with the first band); the CPU
  // copy goes once every row is there. Answers the bytes sent.
  size_t SendRows(Texture& t, int untilRow) {
    unsigned& name = TextureAccess::GlName(t);
    int& rows = TextureAccess::UploadedRows(t);
    std::vector<uint8_t>& pixels = TextureAccess::Pixels(t);
    if (name == 0) {
      Allocate(t);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
      glBindTexture(GL_TEXTURE_2D, name);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    untilRow = std::min(untilRow, t.Height());
    if (untilRow <= rows) return 0;
    const size_t rowBytes = size_t(t.Width()) * 4;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows, t.Width(), untilRow - rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data() + size_t(rows) * rowBytes);
    const size_t sent = size_t(untilRow - rows) * rowBytes;
    rows = untilRow;
    if (rows == t.Height()) {
      TextureAccess::ClearDirty(t);
      LetGo(pixels);
    }
    return sent;
  }

  // Sends the next rows of a texture that fit in `maxBytes` (coverage pages whole); `done` tells
  // whether nothing is left to send (its pixels may also be gone). Making a texture's storage costs
  // about as much as filling it, so one not begun yet is begun only when all of it fits, or when
  // `first` (nothing else sent by the caller this time): then it gets one row (the whole page) at
  // least. Answers the bytes sent.
  size_t UploadPart(Texture& t, size_t maxBytes, bool first, bool& done) {
    Reclaim(t);
    done = TextureAccess::Uploaded(t) || TextureAccess::Pixels(t).empty();
    if (done) return 0;
    const size_t bytes = TextureAccess::Pixels(t).size();
    if (TextureAccess::GlName(t) == 0 && bytes > maxBytes && !first) return 0;
    if (!Bandable(t)) {
      done = true;
      return Resident(t) != 0 ? bytes : 0;
    }
    const size_t rowBytes = size_t(t.Width()) * 4;
    const size_t band = std::min(maxBytes / rowBytes, size_t(t.Height()));
    if (band == 0 && !first) return 0;
    const size_t sent = SendRows(t, TextureAccess::UploadedRows(t) + int(std::max<size_t>(band, 1)));
    done = TextureAccess::Uploaded(t);
    return sent;
  }

  // Uploads what the texture still holds on the CPU; answers its GL name (0: nothing to draw). A
  // texture partly sent in bands gets the rest now: nothing draws half a picture.
  GLuint Resident(Texture& t) {
    unsigned& name = TextureAccess::GlName(t);
    std::vector<uint8_t>& pixels = TextureAccess::Pixels(t);
    const bool alpha8 = t.GetFormat() == Texture::Format::Alpha8;
    Reclaim(t);
    if (!TextureAccess::Uploaded(t)) {
      if (pixels.empty()) {
        if (warnedLost.insert(&t).second)
          log::Warn("texture {} was uploaded to an earlier GL context and its pixels are gone", t.Name());
        return 0;
      }
      if (Bandable(t)) {
        SendRows(t, t.Height());
        return name;
      }
      Allocate(t);
      if (alpha8 && kNoSwizzle) {
        // WebGL has no texture swizzle: luminance-alpha reads (a, a, a, a) too, at two bytes a texel.
        const std::vector<uint8_t> doubled = DoubleBytes(pixels.data(), size_t(t.Width()) * size_t(t.Height()));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, t.Width(), t.Height(), 0, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, doubled.data());
      } else if (alpha8) {
        // Coverage read as premultiplied white: (a, a, a, a).
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.Width(), t.Height(), 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
      } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
      }
      TextureAccess::UploadedRows(t) = t.Height();
      TextureAccess::ClearDirty(t);
      if (!TextureAccess::Dynamic(t)) LetGo(pixels);
      return name;
    }
    if (TextureAccess::Dynamic(t) && TextureAccess::Dirty(t)) {
      int x0, y0, x1, y1;
      TextureAccess::DirtyRect(t, x0, y0, x1, y1);
      const int bpp = alpha8 ? 1 : 4;
      glBindTexture(GL_TEXTURE_2D, name);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      if (alpha8 && kNoSwizzle) {
        std::vector<uint8_t> doubled;
        doubled.reserve(size_t(x1 - x0) * size_t(y1 - y0) * 2);
        for (int y = y0; y < y1; ++y) {
          const auto row = DoubleBytes(pixels.data() + size_t(y) * size_t(t.Width()) + size_t(x0), size_t(x1 - x0));
          doubled.insert(doubled.end(), row.begin(), row.end());
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                        doubled.data());
        TextureAccess::ClearDirty(t);
        return name;
      }
      glPixelStorei(GL_UNPACK_ROW_LENGTH, t.Width());
      glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, alpha8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels.data() + (size_t(y0) * size_t(t.Width()) + size_t(x0)) * size_t(bpp));
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      TextureAccess::ClearDirty(t);
    }
    return name;
  }

  // The last frame's view, for partial redraws, and a framebuffer to copy it from and into.
  GLuint kept = 0, keptFbo = 0;
  int keptWidth = 0, keptHeight = 0;

  void DeletePending() {
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    if (!reg.pendingDeletes.empty()) glDeleteTextures(GLsizei(reg.pendingDeletes.size()), reg.pendingDeletes.data());
    reg.pendingDeletes.clear();
  }
};

GlBackend::GlBackend() : s_(std::make_unique<State>()) {
  {
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    ENG_ASSERT(reg.liveEpoch == 0 && "a GL Renderer already exists: keep one per context");
    s_->epoch = reg.liveEpoch = ++reg.lastEpoch;
  }
  MakeVertexArray(s_->vao, s_->vbo, s_->ibo);

  Shader mask;
  mask.name = "mask";
  mask.fragmentBody = kMaskFragment;
  s_->maskShader = std::make_shared<const Shader>(std::move(mask));
  ok_ = !s_->ProgramFor(FindShader("sprite")).failed && !s_->ProgramFor(FindShader("character")).failed &&
        !s_->ProgramFor(s_->maskShader).failed;
  ok_ = gl::DrainErrors("renderer set-up") == 0 && ok_;
}

GlBackend::~GlBackend() {
  for (auto& [shader, p] : s_->programs)
    if (p.id) glDeleteProgram(p.id);
  glDeleteBuffers(1, &s_->vbo);
  glDeleteBuffers(1, &s_->ibo);
  glDeleteVertexArrays(1, &s_->vao);
  if (s_->keptFbo) glDeleteFramebuffers(1, &s_->keptFbo);
  if (s_->kept) glDeleteTextures(1, &s_->kept);
  if (s_->warmVao) {
    glDeleteBuffers(1, &s_->warmVbo);
    glDeleteBuffers(1, &s_->warmIbo);
    glDeleteVertexArrays(1, &s_->warmVao);
  }
  s_->warmTextures.clear();
  s_->DeletePending();
  auto& reg = Registry();
  std::lock_guard lock(reg.mutex);
  for (Texture* t : reg.resident) {
    unsigned& name = TextureAccess::GlName(*t);
    glDeleteTextures(1, &name);
    name = 0;
    TextureAccess::GlEpoch(*t) = 0;
    TextureAccess::UploadedRows(*t) = 0;
  }
  reg.resident.clear();
  reg.liveEpoch = 0;
}

bool GlBackend::Prepare(const std::shared_ptr<const Shader>& shader) { return !s_->ProgramFor(shader).failed; }

bool GlBackend::Upload(Texture& texture) { return s_->Resident(texture) != 0; }

bool GlBackend::WarmNext() { return s_->WarmNext(); }

size_t GlBackend::UploadPart(Texture& texture, size_t maxBytes, bool first, bool& done) {
  return s_->UploadPart(texture, maxBytes, first, done);
}

void GlBackend::Execute(const DrawPlan& plan) {
  State& s = *s_;
  s.DeletePending();
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(plan.targetFbo));
  const bool boxed =
      plan.viewX != 0 || plan.viewY != 0 || plan.targetWidth > plan.width || plan.targetHeight > plan.height;
  glViewport(plan.viewX, plan.viewY, plan.width, plan.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  const Color& c = plan.clear;
  glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
  glClearStencil(0);
  if (boxed) {
    // The bars around a fitted view are black; the view itself takes the frame's clear colour.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(plan.viewX, plan.viewY, plan.width, plan.height);
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  } else {
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  glStencilMask(0);

  const bool partial = plan.kept == DrawPlan::Kept::Partial;
  if (!plan.ops.empty()) {
    glBindVertexArray(s.vao);
    const size_t vbytes = plan.vertices->size() * sizeof(Vertex);
    const size_t ibytes = plan.indices.size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    // Orphan the old storage so the driver need not wait for last frame's draws.
    if (vbytes > s.vboCapacity) s.vboCapacity = vbytes + vbytes / 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.vboCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), plan.vertices->data());
    if (ibytes > s.iboCapacity) s.iboCapacity = ibytes + ibytes / 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.iboCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), plan.indices.data());
  }

  const Program* current = nullptr;
  const Material* appliedMaterial = nullptr;
  const Texture* boundTexture = nullptr;
  int blend = -1;
  int blendOn = 1;  // enabled above
  int scissor = -2;
  glActiveTexture(GL_TEXTURE0);
  if (partial && s.keptFbo && s.keptWidth == plan.width && s.keptHeight == plan.height) {
    // The last frame as it was, pixel for pixel (a copy, not a draw).
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.keptFbo);
    glBlitFramebuffer(0, 0, plan.width, plan.height, plan.viewX, plan.viewY, plan.viewX + plan.width,
                      plan.viewY + plan.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(plan.targetFbo));
  }
  // A partial redraw draws its boxes one pass each, every op inside its pass's box.
  const size_t passes = partial ? plan.redraws.size() : 1;
  size_t next = 0;
  for (size_t pass = 0; pass < passes; ++pass) {
    const Scissor box = partial ? plan.redraws[pass] : Scissor{0, 0, -1, -1};
    const size_t end = partial ? std::min<size_t>(plan.passEnds[pass], plan.ops.size()) : plan.ops.size();
    scissor = -2;
    if (partial) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(plan.viewX + box.x, plan.viewY + box.y, box.w, box.h);
      glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    for (; next < end; ++next) {
      const DrawOp& op = plan.ops[next];
      if (op.kind == DrawOp::Kind::ClearStencilBit) {
        glDisable(GL_SCISSOR_TEST);
        scissor = -2;
        glStencilMask(op.writeBit);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilMask(0);
        continue;
      }
      if (op.scissor != scissor) {
        scissor = op.scissor;
        // The op's own clip, within what is redrawn.
        Scissor r = scissor < 0 ? box : plan.scissors[size_t(scissor)];
        if (scissor >= 0 && partial) {
          const Scissor& d = box;
          const int x0 = std::max(r.x, d.x), y0 = std::max(r.y, d.y);
          r = {x0, y0, std::max(0, std::min(r.x + r.w, d.x + d.w) - x0),
               std::max(0, std::min(r.y + r.h, d.y + d.h) - y0)};
        }
        if (r.w < 0) {
          glDisable(GL_SCISSOR_TEST);
        } else {
          glEnable(GL_SCISSOR_TEST);
          glScissor(plan.viewX + r.x, plan.viewY + r.y, r.w, r.h);
        }
      }
      GLuint tex = op.texture ? s.Resident(*op.texture) : 0;
      if (tex == 0) continue;
      if (op.texture != boundTexture) {
        glBindTexture(GL_TEXTURE_2D, tex);
        boundTexture = op.texture;
      }
      const bool isMask = op.kind == DrawOp::Kind::MaskShape;
      Program* program = &s.ProgramFor(isMask ? s.maskShader : op.material->ShaderPtr());
      if (program->failed) program = &s.ProgramFor(FindShader("sprite"));
      if (program->failed) continue;
      if (program != current) {
        glUseProgram(program->id);
        current = program;
        appliedMaterial = nullptr;
        if (program->uTexture >= 0) glUniform1i(program->uTexture, 0);
      }
      if (program->uTexelSize >= 0)
        glUniform2f(program->uTexelSize, 1.f / float(op.texture->Width()), 1.f / float(op.texture->Height()));
      if (isMask) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(op.testBit ? GL_EQUAL : GL_ALWAYS, op.writeBit | op.testBit, op.testBit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glStencilMask(op.writeBit);
      } else {
        if (op.testBit) {
          glEnable(GL_STENCIL_TEST);
          glStencilFunc(GL_EQUAL, op.testBit, op.testBit);
          glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        } else {
          glDisable(GL_STENCIL_TEST);
        }
        if (op.material != appliedMaterial) {
          for (const auto& [name, value] : op.material->Floats())
            if (GLint loc = s.Location(*program, name); loc >= 0) glUniform1f(loc, value);
          for (const auto& [name, value] : op.material->Colors())
            if (GLint loc = s.Location(*program, name); loc >= 0) glUniform4f(loc, value.r, value.g, value.b, value.a);
          appliedMaterial = op.material;
        }
        // Opaque batches write their colour as it is: no read of what lies under them.
        if (int on = op.opaque ? 0 : 1; on != blendOn) {
          blendOn = on;
          if (on) glEnable(GL_BLEND);
          else glDisable(GL_BLEND);
        }
        int wantBlend = op.material->Blend() == BlendMode::Additive ? 1 : 0;
        if (wantBlend != blend) {
          blend = wantBlend;
          // Premultiplied colour: "over" keeps destination alpha right (an opaque target stays opaque).
          if (blend == 0) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
          else glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        }
      }
      glDrawElements(GL_TRIANGLES, GLsizei(op.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(uintptr_t(op.firstIndex) * sizeof(uint32_t)));
      if (isMask) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
      }
    }
  }
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  if (plan.kept != DrawPlan::Kept::None) {
    if (!s.kept || s.keptWidth != plan.width || s.keptHeight != plan.height) {
      if (!s.kept) glGenTextures(1, &s.kept);
      if (!s.keptFbo) glGenFramebuffers(1, &s.keptFbo);
      glBindTexture(GL_TEXTURE_2D, s.kept);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      // In the window's byte order where the GL has it (desktop), so the copies are plain copies.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, plan.width, plan.height, 0, gl::IsGles() ? GL_RGBA : kWindowByteOrder,
                   GL_UNSIGNED_BYTE, nullptr);
      glBindFramebuffer(GL_FRAMEBUFFER, s.keptFbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.kept, 0);
      glBindFramebuffer(GL_FRAMEBUFFER, GLuint(plan.targetFbo));
      s.keptWidth = plan.width;
      s.keptHeight = plan.height;
    }
    // What was drawn, read back from the target, so every pixel kept is the one shown.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.keptFbo);
    auto keep = [&](const Scissor& b) {
      if (b.w > 0 && b.h > 0)
        glBlitFramebuffer(plan.viewX + b.x, plan.viewY + b.y, plan.viewX + b.x + b.w, plan.viewY + b.y + b.h, b.x, b.y,
                          b.x + b.w, b.y + b.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    if (partial)
      for (const Scissor& b : plan.redraws) keep(b);
    else keep({0, 0, plan.width, plan.height});
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(plan.targetFbo));
  }
  glEnable(GL_BLEND);
  glStencilMask(0xFF);
  glBindVertexArray(0);
  gl::DrainErrors("render flush");
}

}  // namespace engine::render::detail
