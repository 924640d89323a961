// Serves the sample provider answers of tests/fixtures/services on 127.0.0.1 so the program can
// run without network or keys. Prints the services file to point the program at:
//   welkinary-fixture-server [fixtures folder]
//   WELKINARY_SERVICES_FILE=<printed path> scripts/run
// The services file is made in a private temporary folder and removed at exit (SIGTERM and
// SIGINT and SIGHUP too). Every request is printed: method and path, with a key in the path shown
// as "REDACTED"; the query is left out because it holds keys. A World Weather Online search or
// forecast for a place with an answer of its own
// ("wwo_search_<town>.json", "wwo_weather_<town>.json", the town in lower case) gets that one;
// every other place gets the default answer.
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <csignal>
#include <cstdio>

#include "fixture_server.h"

namespace {

std::string readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

// Which sample answers a request, by the provider's path.
QString answerFile(const std::string& path) {
  auto starts = [&](const char* p) { return path.rfind(p, 0) == 0; };
  if (starts("/premium/v1/weather.ashx")) return "wwo_weather.json";
  if (starts("/premium/v1/search.ashx")) return "wwo_search.json";
  if (starts("/api/") && path.find("/geolookup/") != std::string::npos) return "wu_geolookup.json";
  if (starts("/api/")) return "wu_forecast.json";
  if (starts("/forecast/")) return "forecast_service.json";
  if (starts("/data/2.5/weather")) return "openweathermap.json";
  return {};
}

// The town a request asks for, as a file-name part: lower-case ASCII letters only, so no query
// reaches outside the folder.
QString placeOf(const std::string& target) {
  const QUrlQuery query(QUrl(QString::fromStdString(target)).query());
  const QString town = query.queryItemValue("q", QUrl::FullyDecoded).toLower();
  for (QChar c : town)
    if (c < 'a' || c > 'z') return {};
  return town;
}

// The place's own answer when there is one.
QString answerFileFor(const QString& folder, const wk::testing::FixtureServer::Request& r) {
  const QString file = answerFile(r.path);
  if (!file.startsWith("wwo_")) return file;
  const QString place = placeOf(r.target);
  if (place.isEmpty()) return file;
  const QString own = file.chopped(5) + "_" + place + ".json";
  return QFile::exists(folder + "/" + own) ? own : file;
}

// The path as printed: the key segment of the paths that carry one ("/api/<key>/...",
// "/forecast/<key>/...") reads "REDACTED".
std::string printedPath(const std::string& path) {
  QStringList parts = QString::fromStdString(path).split('/');
  if (parts.size() > 2 && (parts[1] == "api" || parts[1] == "forecast")) parts[2] = "REDACTED";
  return parts.join('/').toStdString();
}

int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] auto n = ::write(g_signalPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString folder =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(WK_FIXTURES_DIR "/services");
  wk::testing::FixtureServer server;
  server.setHandler([folder](const wk::testing::FixtureServer::Request& r) {
    const QString file = answerFileFor(folder, r);
    std::printf("%s %s -> %s\n", r.method.c_str(), printedPath(r.path).c_str(),
                file.isEmpty() ? "404" : file.toStdString().c_str());
    std::fflush(stdout);
    if (file.isEmpty()) return std::optional<wk::testing::FixtureServer::Answer>();
    return std::optional(wk::testing::FixtureServer::Answer{200, readFile(folder + "/" + file)});
  });

  // SIGTERM, SIGINT and SIGHUP (a closed terminal) end the event loop, so the services file is
  // removed on the way out.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return 1;
  QSocketNotifier signalled(g_signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&signalled, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);
  std::signal(SIGHUP, onSignal);

  const std::string base = server.baseUrl();
  QTemporaryDir scratch(QDir::tempPath() + "/welkinary-fixture-XXXXXX");
  QFile config(scratch.filePath("services.json"));
  if (!scratch.isValid() || !config.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    std::fprintf(stderr, "The services file could not be made in a private folder.\n");
    return 1;
  }
  const QString text = QStringLiteral(
                           "{\"weatherUnderground\": {\"base\": \"%1\", \"keyA\": \"fixture\", "
                           "\"keyB\": \"fixture\"},\n"
                           " \"worldWeatherOnline\": {\"base\": \"%1\", \"key\": \"fixture\"},\n"
                           " \"forecastService\": {\"base\": \"%1\", \"key\": \"fixture\"},\n"
                           " \"openWeatherMap\": {\"base\": \"%1\", \"key\": \"fixture\"}}\n")
                           .arg(QString::fromStdString(base));
  if (config.write(text.toUtf8()) < 0 || !config.flush()) return 1;
  config.close();
  std::printf("Serving %s on %s\nWELKINARY_SERVICES_FILE=%s\n", folder.toStdString().c_str(),
              base.c_str(), config.fileName().toStdString().c_str());
  std::fflush(stdout);
  return app.exec();
}
