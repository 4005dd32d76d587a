#pragma once

#include <QString>
#include <exception>
#include <string>

namespace plat {

// Base of the errors the platform layers raise. The message is the text a user
// may see; what() gives it in UTF-8.
class Error : public std::exception {
  public:
    explicit Error(QString message);
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

  protected:
    void setMessage(QString message);

  private:
    QString message_;
    std::string utf8_;
};

// Ends an action without any message (the old run time's "Abort").
class SilentAbort : public std::exception {
  public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// A value could not be converted to the type asked for.
class ConvertError : public Error {
  public:
    using Error::Error;
};

}  // namespace plat
