/*
 * Runs HTTP requests one at a time on a thread of its own, reusing one curl handle. Submit queues
 * a job under the mutex and wakes Run, which takes jobs in order, performs each outside the lock
 * and calls its done with the answer. Transfer failures travel as text in transportError.
 * Destruction drops the waiting jobs, cuts the running transfer short and joins the thread, so
 * done must not destroy the worker.
 */
#include "platform/backend/HttpWorker.h"

#include <cstring>
#include <mutex>

#include <curl/curl.h>
#include <spdlog/spdlog.h>

namespace cryptmoor::platform {
namespace {

struct Sink {
  std::string* body;
  std::size_t limit;
  bool overflow = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  std::size_t bytes = size * count;
  // With a limit of 1000 and 900 bytes held, a chunk of 100 is kept and one of 101 aborts.
  if (sink->body->size() + bytes > sink->limit) {
    sink->overflow = true;
    return 0;  // makes curl abort the transfer
  }
  sink->body->append(data, bytes);
  return bytes;
}

// curl calls this during a transfer and aborts on a nonzero return; without it the destructor
// could wait for the whole timeout.
int AbortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

void InitCurlOnce() {
  static std::once_flag once;
  // Global setup belongs once per process, however many workers there are.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpWorker::HttpWorker(BackendSettings settingsIn) : settings(std::move(settingsIn)) {
  InitCurlOnce();
  thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
  {
    // Without the lock the flag could change between Run's test and its sleep, and the wake-up
    // would be lost.
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  thread.join();
}

void HttpWorker::Submit(HttpPost post, std::function<void(HttpAnswer)> done) {
  {
    std::lock_guard lock(mutex);
    jobs.push_back(Job{std::move(post), std::move(done)});
  }
  wake.notify_one();
}

void HttpWorker::Run() {
  CURL* curl = curl_easy_init();
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      // Requests still queued at shutdown are dropped: nobody is left to hear their answers.
      if (stopping) break;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    HttpAnswer answer = curl ? Perform(curl, job.post) : HttpAnswer{0, {}, "could not start the HTTP client"};
    // The body may hold a password; it should not linger in freed memory.
    explicit_bzero(job.post.body.data(), job.post.body.size());
    // A transfer cut off by shutdown still reports here, so whatever done uses must outlive the
    // worker.
    if (job.done) job.done(std::move(answer));
  }
  if (curl) curl_easy_cleanup(curl);
}

HttpAnswer HttpWorker::Perform(void* handle, const HttpPost& post) {
  CURL* curl = static_cast<CURL*>(handle);
  curl_easy_reset(curl);  // keeps the open connection, drops the last request's options

  HttpAnswer answer;
  Sink sink{&answer.body, settings.maxResponseBytes};
  char errorText[CURL_ERROR_SIZE] = {0};

  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Content-Type: application/json");
  headers = curl_slist_append(headers, "Accept: application/json");
  std::string authorization;
  if (!post.sessionTicket.empty()) {
    authorization = "X-Authorization: " + post.sessionTicket;
    headers = curl_slist_append(headers, authorization.c_str());
  }

  curl_easy_setopt(curl, CURLOPT_URL, post.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed, so the password and ticket are not carried on to another address;
  // the 3xx comes back as an ordinary answer.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caBundlePath.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caBundlePath.c_str());
  // Keeps curl from using signals for its timeouts, which do not mix with threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, settings.timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Cryptmoor");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // curl keeps only the pointer, so the body must stay unchanged until the transfer ends.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post.body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post.body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  // Progress calls are off by default, and AbortWhenStopping depends on them.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);

  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  curl_slist_free_all(headers);
  explicit_bzero(authorization.data(), authorization.size());

  // Tested first, because the abort also sets code to a write error that would hide the real
  // cause.
  if (sink.overflow) {
    answer.transportError = "the answer was larger than " + std::to_string(settings.maxResponseBytes) + " bytes";
  } else if (code != CURLE_OK) {
    answer.transportError = errorText[0] ? errorText : curl_easy_strerror(code);
  }
  if (!answer.transportError.empty()) {
    answer.body.clear();
    // The URL names only the server and the operation; the body and headers never reach the log.
    spdlog::warn("backend: POST {} failed: {}", post.url, answer.transportError);
  }
  return answer;
}

}  // namespace cryptmoor::platform
