#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <type_traits>
#include <utility>

// What an operation that failed says about it, in the words the operator is shown. Converts to any
// Result, so a function returns `Failure{message}` whatever its value type.
struct [[nodiscard]] Failure
{
    QString message;
};

// A value, or the message of the failure that prevented it. A failure without words is still a
// failure.
template <typename T>
class [[nodiscard]] Result
{
public:
    Result(const T &value) : m_value(value) {}
    Result(T &&value) : m_value(std::move(value)) {}
    // The requires-clause keeps Result itself out; the check does not read requires-clauses.
    template <typename U>
        requires(std::is_convertible_v<U &&, T> && !std::is_same_v<std::remove_cvref_t<U>, T>
                 && !std::is_same_v<std::remove_cvref_t<U>, Failure> && !std::is_same_v<std::remove_cvref_t<U>, Result>)
    Result(U &&value) : m_value(T(std::forward<U>(value)))   // NOLINT(bugprone-forwarding-reference-overload)
    {
    }
    Result(Failure failure) : m_error(std::move(failure.message)) {}

    bool ok() const { return m_value.has_value(); }
    // Empty when ok.
    const QString &error() const { return m_error; }
    // The same failure, to hand on from a function of another result type.
    Failure failure() const
    {
        Q_ASSERT(!ok());
        return Failure{m_error};
    }

    const T &value() const &
    {
        Q_ASSERT(ok());
        return *m_value;
    }
    T &value() &
    {
        Q_ASSERT(ok());
        return *m_value;
    }
    T &&value() &&
    {
        Q_ASSERT(ok());
        return std::move(*m_value);
    }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    T &&operator*() && { return std::move(*this).value(); }

    T valueOr(T fallback) const & { return ok() ? *m_value : std::move(fallback); }

private:
    std::optional<T> m_value;
    QString m_error;
};

// An operation with nothing to give back but whether it worked: `return {};` is success.
template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_ok(false), m_error(std::move(failure.message)) {}

    bool ok() const { return m_ok; }
    const QString &error() const { return m_error; }
    Failure failure() const
    {
        Q_ASSERT(!ok());
        return Failure{m_error};
    }

private:
    bool m_ok = true;
    QString m_error;
};
