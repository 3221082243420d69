// Writes what mutter shows on its screen to an image file (PNG, or PPM when the name ends in .ppm):
// a screen cast of its primary monitor through mutter's ScreenCast service on the session bus,
// one frame of which comes through PipeWire (a PipeWire daemon and session manager must run on
// XDG_RUNTIME_DIR). Mutter records a frame when it repaints the monitor, and it repaints when the
// cast starts, so a still screen gives its frame too.
//   mutter_screenshot FILE
#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <spa/utils/result.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

constexpr int kDeadlineMilliseconds = 10000;
const QString kService = "org.gnome.Mutter.ScreenCast";

// The pixel layouts offered to mutter, with the image format each is read as. The screen is
// opaque: an alpha channel, if mutter sends one, is dropped.
struct PixelLayout {
  spa_video_format Spa;
  QImage::Format Qt;
};
constexpr PixelLayout kPixelLayouts[] = {
    {SPA_VIDEO_FORMAT_BGRx, QImage::Format_RGB32},
    {SPA_VIDEO_FORMAT_BGRA, QImage::Format_ARGB32},
    {SPA_VIDEO_FORMAT_RGBx, QImage::Format_RGBX8888},
    {SPA_VIDEO_FORMAT_RGBA, QImage::Format_RGBA8888},
};

std::optional<QImage::Format> ImageFormatOf(uint32_t spaFormat) {
  for (const PixelLayout& layout : kPixelLayouts)
    if (layout.Spa == spaFormat) return layout.Qt;
  return std::nullopt;
}

// Calls a method of an object of mutter's ScreenCast service; a refusal becomes an error that
// names the method and mutter's answer.
template <typename Result, typename... Arguments>
Result Call(const QString& path, const QString& interface, const QString& method, Arguments... arguments) {
  QDBusInterface object(kService, path, interface);
  const QDBusReply<Result> reply = object.call(method, QVariant::fromValue(arguments)...);
  if (!reply.isValid())
    throw std::runtime_error(method.toStdString() + " on " + path.toStdString() + " failed: " +
                             reply.error().message().toStdString());
  if constexpr (!std::is_void_v<Result>) return reply.value();
}

// A screen-cast session of the primary monitor, without the pointer. Its stream's PipeWire node
// comes with a signal once the session runs. Mutter ends the session when asked, or when this
// process's bus connection closes.
class ScreenCast : public QObject {
  Q_OBJECT

 public:
  ScreenCast() {
    FSession = Call<QDBusObjectPath>("/org/gnome/Mutter/ScreenCast", kService, "CreateSession", QVariantMap{}).path();
    const QString stream = Call<QDBusObjectPath>(FSession, kService + ".Session", "RecordMonitor", QString(),
                                                 QVariantMap{{"cursor-mode", 0u}})
                               .path();
    if (!QDBusConnection::sessionBus().connect(kService, stream, kService + ".Stream", "PipeWireStreamAdded", this,
                                               SLOT(StreamAdded(uint))))
      throw std::runtime_error("cannot listen to PipeWireStreamAdded of " + stream.toStdString());
    QEventLoop loop;
    connect(this, &ScreenCast::NodeKnown, &loop, &QEventLoop::quit);
    QTimer::singleShot(kDeadlineMilliseconds, &loop, &QEventLoop::quit);
    Call<void>(FSession, kService + ".Session", "Start");
    if (!FNode) loop.exec();
    if (!FNode)
      throw std::runtime_error("mutter named no PipeWire node for " + stream.toStdString() + " within " +
                               std::to_string(kDeadlineMilliseconds) + " ms");
  }

  void Stop() { Call<void>(FSession, kService + ".Session", "Stop"); }

  uint32_t Node() const { return *FNode; }

 signals:
  void NodeKnown();

 private slots:
  void StreamAdded(uint node) {
    FNode = node;
    emit NodeKnown();
  }

 private:
  QString FSession;
  std::optional<uint32_t> FNode;
};

// One frame of a PipeWire video node, read by a stream of our own that the session manager links
// to it.
class FrameReader {
 public:
  explicit FrameReader(uint32_t node) : FNode(node) { pw_init(nullptr, nullptr); }
  ~FrameReader() {
    if (FStream) pw_stream_destroy(FStream);
    if (FCore) pw_core_disconnect(FCore);
    if (FContext) pw_context_destroy(FContext);
    if (FLoop) pw_main_loop_destroy(FLoop);
    pw_deinit();
  }

  QImage Read() {
    Connect();
    uint8_t buffer[1024];
    spa_pod_builder builder;
    spa_pod_builder_init(&builder, buffer, sizeof buffer);
    const spa_pod* formats[] = {OfferedFormats(builder)};
    const auto flags = static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS);
    if (const int result = pw_stream_connect(FStream, PW_DIRECTION_INPUT, FNode, flags, formats, 1); result < 0)
      throw std::runtime_error("cannot connect a PipeWire stream to node " + std::to_string(FNode) + ": " +
                               spa_strerror(result));
    spa_source* deadline = pw_loop_add_timer(pw_main_loop_get_loop(FLoop), OnDeadline, this);
    if (!deadline) throw std::runtime_error("cannot add a timer to the PipeWire loop");
    timespec after{kDeadlineMilliseconds / 1000, 0};
    pw_loop_update_timer(pw_main_loop_get_loop(FLoop), deadline, &after, nullptr, false);
    pw_main_loop_run(FLoop);
    pw_loop_destroy_source(pw_main_loop_get_loop(FLoop), deadline);
    if (!FError.empty()) throw std::runtime_error(FError);
    return FFrame;
  }

 private:
  // A stream of our own on the PipeWire daemon of XDG_RUNTIME_DIR.
  void Connect() {
    FLoop = pw_main_loop_new(nullptr);
    if (FLoop) FContext = pw_context_new(pw_main_loop_get_loop(FLoop), nullptr, 0);
    if (!FContext) throw std::runtime_error("cannot make a PipeWire loop and context");
    FCore = pw_context_connect(FContext, nullptr, 0);
    if (!FCore)
      throw std::runtime_error(std::string("cannot reach the PipeWire daemon on XDG_RUNTIME_DIR=") +
                               (std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "(unset)"));
    FStream = pw_stream_new(FCore, "mutter_screenshot",
                            pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                              PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    if (!FStream) throw std::runtime_error("cannot make a PipeWire stream for node " + std::to_string(FNode));
    FEvents.version = PW_VERSION_STREAM_EVENTS;
    FEvents.state_changed = OnStateChanged;
    FEvents.param_changed = OnParamChanged;
    FEvents.process = OnProcess;
    pw_stream_add_listener(FStream, &FListener, &FEvents, this);
  }

  static spa_pod* OfferedFormats(spa_pod_builder& builder) {
    spa_pod_frame object, choice;
    spa_pod_builder_push_object(&builder, &object, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
    spa_pod_builder_prop(&builder, SPA_FORMAT_mediaType, 0);
    spa_pod_builder_id(&builder, SPA_MEDIA_TYPE_video);
    spa_pod_builder_prop(&builder, SPA_FORMAT_mediaSubtype, 0);
    spa_pod_builder_id(&builder, SPA_MEDIA_SUBTYPE_raw);
    spa_pod_builder_prop(&builder, SPA_FORMAT_VIDEO_format, 0);
    spa_pod_builder_push_choice(&builder, &choice, SPA_CHOICE_Enum, 0);
    spa_pod_builder_id(&builder, kPixelLayouts[0].Spa);  // the preferred one, then all that are taken
    for (const PixelLayout& layout : kPixelLayouts) spa_pod_builder_id(&builder, layout.Spa);
    spa_pod_builder_pop(&builder, &choice);
    return static_cast<spa_pod*>(spa_pod_builder_pop(&builder, &object));
  }

  void Finish(const std::string& error) {
    if (FError.empty()) FError = error;
    pw_main_loop_quit(FLoop);
  }

  static void OnDeadline(void* self, uint64_t) {
    auto* reader = static_cast<FrameReader*>(self);
    const pw_stream_state state = pw_stream_get_state(reader->FStream, nullptr);
    reader->Finish("no frame came from PipeWire node " + std::to_string(reader->FNode) + " within " +
                   std::to_string(kDeadlineMilliseconds) + " ms (the stream is " + pw_stream_state_as_string(state) +
                   (state == PW_STREAM_STATE_STREAMING ? ")" : "; does a session manager run to link it?)"));
  }

  static void OnStateChanged(void* self, pw_stream_state, pw_stream_state state, const char* error) {
    auto* reader = static_cast<FrameReader*>(self);
    if (state == PW_STREAM_STATE_ERROR)
      reader->Finish("the PipeWire stream from node " + std::to_string(reader->FNode) + " failed: " +
                     (error ? error : "no reason given"));
  }

  static void OnParamChanged(void* self, uint32_t id, const spa_pod* param) {
    auto* reader = static_cast<FrameReader*>(self);
    if (id != SPA_PARAM_Format || !param) return;
    if (spa_format_video_raw_parse(param, &reader->FFormat) < 0)
      reader->Finish("PipeWire node " + std::to_string(reader->FNode) + " settled on a format that is not raw video");
    else if (!ImageFormatOf(reader->FFormat.format))
      reader->Finish("PipeWire node " + std::to_string(reader->FNode) + " settled on pixel format " +
                     std::to_string(reader->FFormat.format) + ", which was not offered");
  }

  static void OnProcess(void* self) {
    auto* reader = static_cast<FrameReader*>(self);
    pw_buffer* buffer = pw_stream_dequeue_buffer(reader->FStream);
    if (!buffer) return;
    if (reader->FFrame.isNull() && buffer->buffer->n_datas > 0) reader->Take(buffer->buffer->datas[0]);
    pw_stream_queue_buffer(reader->FStream, buffer);
  }

  // Keeps a copy of the frame in DATA, if it holds a whole one; buffers that carry no picture
  // (only a changed pointer, say) are passed over.
  void Take(const spa_data& data) {
    const spa_chunk& chunk = *data.chunk;
    if (!data.data || chunk.size == 0 || (chunk.flags & SPA_CHUNK_FLAG_CORRUPTED)) return;
    const int width = static_cast<int>(FFormat.size.width), height = static_cast<int>(FFormat.size.height);
    const int stride = chunk.stride != 0 ? chunk.stride : width * 4;
    if (width <= 0 || height <= 0 || stride < width * 4 ||
        uint64_t(chunk.offset) + uint64_t(stride) * uint64_t(height) > data.maxsize)
      return Finish("a frame of PipeWire node " + std::to_string(FNode) + " of " + std::to_string(width) + "x" +
                    std::to_string(height) + " (stride " + std::to_string(stride) + ") does not fit its buffer of " +
                    std::to_string(data.maxsize) + " bytes");
    // A copy of its own: the buffer goes back to mutter.
    const QImage frame(static_cast<const uchar*>(data.data) + chunk.offset, width, height, stride,
                       *ImageFormatOf(FFormat.format));
    FFrame = frame.copy().convertToFormat(QImage::Format_RGB32);
    pw_main_loop_quit(FLoop);
  }

  uint32_t FNode;
  pw_main_loop* FLoop = nullptr;
  pw_context* FContext = nullptr;
  pw_core* FCore = nullptr;
  pw_stream* FStream = nullptr;
  pw_stream_events FEvents{};
  spa_hook FListener{};
  spa_video_info_raw FFormat{};
  QImage FFrame;
  std::string FError;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: mutter_screenshot FILE\n");
    return 2;
  }
  try {
    ScreenCast cast;
    const QImage frame = FrameReader(cast.Node()).Read();
    cast.Stop();
    if (!frame.save(QString::fromLocal8Bit(argv[1])))
      throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mutter_screenshot: %s\n", error.what());
    return 1;
  }
  return 0;
}

#include "mutter_screenshot.moc"
