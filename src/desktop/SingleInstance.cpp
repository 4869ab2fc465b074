#include "SingleInstance.h"

#include <QDBusMessage>
#include <QDBusMetaType>

#include <iostream>

namespace desktop {

namespace {

// The bus daemon answers at once; the bound only keeps a stuck bus from
// holding up the start.
constexpr int BusTimeoutMilliseconds = 1000;
// The owner answers once its event loop runs, which may be while it starts.
constexpr int HandOverTimeoutMilliseconds = 5000;
// An owner that ends between our request and our call frees the name: try
// to own it again, a few times.
constexpr int Attempts = 4;

// RequestName's flag and answers, as the D-Bus daemon defines them.
constexpr uint DoNotQueue = 0x4;
constexpr uint PrimaryOwner = 1;
constexpr uint AlreadyOwner = 4;

bool OwnerWentAway(QString const& errorName)
{
    return errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")
        || errorName == QLatin1String("org.freedesktop.DBus.Error.NoReply")
        || errorName == QLatin1String("org.freedesktop.DBus.Error.Timeout")
        || errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownObject");
}

} // namespace

SingleInstance::SingleInstance(std::optional<QDBusConnection> bus)
    : _bus(std::move(bus))
{
    // The files go over the bus as "aay": names are bytes, not text.
    qDBusRegisterMetaType<QByteArrayList>();
}

SingleInstance::~SingleInstance()
{
    if (_registered)
        _bus->unregisterObject(QString::fromLatin1(ObjectPath));
}

SingleInstance::Role SingleInstance::Claim(LaunchRequest const& request)
{
    _role = Role::Alone;
    if (!_bus || !_bus->isConnected())
        return _role;
    // The object is there before the name, so a later start that sees the
    // name always finds the object.
    if (!_registered) {
        _registered = _bus->registerObject(QString::fromLatin1(ObjectPath), this, QDBusConnection::ExportScriptableSlots);
        if (!_registered) {
            std::cerr << "quillora: cannot serve other starts on the session bus; running on its own\n";
            return _role;
        }
    }

    QByteArrayList files;
    for (auto const& file : request.Files)
        files << QByteArray::fromStdString(file);
    QByteArray const arguments = QByteArray::fromStdString(request.Arguments);

    for (int attempt = 0; attempt < Attempts; ++attempt) {
        auto ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
        ask << QString::fromLatin1(ServiceName) << DoNotQueue;
        auto const answer = _bus->call(ask, QDBus::Block, BusTimeoutMilliseconds);
        if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
            std::cerr << "quillora: the session bus did not grant the program's name (" << answer.errorMessage().toStdString()
                      << "); running on its own\n";
            return _role;
        }
        auto const granted = answer.arguments().constFirst().toUInt();
        if (granted == PrimaryOwner || granted == AlreadyOwner) {
            _role = Role::Owner;
            return _role;
        }

        auto handOver = QDBusMessage::createMethodCall(QString::fromLatin1(ServiceName), QString::fromLatin1(ObjectPath),
            QString::fromLatin1(InterfaceName), QStringLiteral("Activate"));
        handOver << QVariant::fromValue(files) << arguments;
        auto const reply = _bus->call(handOver, QDBus::Block, HandOverTimeoutMilliseconds);
        if (reply.type() == QDBusMessage::ReplyMessage) {
            _role = Role::HandedOver;
            return _role;
        }
        if (!OwnerWentAway(reply.errorName())) {
            std::cerr << "quillora: the running program refused the request (" << reply.errorMessage().toStdString()
                      << "); running on its own\n";
            return _role;
        }
    }
    std::cerr << "quillora: the running program does not answer; running on its own\n";
    return _role;
}

void SingleInstance::Release()
{
    if (_role != Role::Owner)
        return;
    _role = Role::Alone;
    _handler = nullptr;
    auto release = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReleaseName"));
    release << QString::fromLatin1(ServiceName);
    _bus->call(release, QDBus::Block, BusTimeoutMilliseconds);
}

void SingleInstance::Activate(QByteArrayList const& files, QByteArray const& arguments)
{
    LaunchRequest request;
    for (auto const& file : files) {
        if (file.startsWith('/') && !file.contains('\0'))
            request.Files.push_back(file.toStdString());
        else
            std::cerr << "quillora: another start asked for " << file.toStdString() << ", which is not an absolute path\n";
    }
    request.Arguments = arguments.toStdString();
    if (_handler)
        _handler(std::move(request));
}

QString SingleInstance::WindowTitle() const
{
    return _title ? _title() : QString();
}

} // namespace desktop
