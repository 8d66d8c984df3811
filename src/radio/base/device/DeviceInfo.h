#pragma once

#include <QString>

#include <optional>

/// What the radio wants to know about the device and the application around it.
namespace vzt::radio {

inline constexpr QLatin1String kIOSVersion7("7.0");

int systemMajorVersion();
/// Runs of digits compare as numbers, so "9.3" is less than "10.0".
bool isIOSVersionEqualTo(const QString& version);
bool isIOSVersionGreaterThan(const QString& version);
bool isIOSVersionGreaterThanOrEqualTo(const QString& version);
bool isIOSVersionLessThan(const QString& version);
bool isIOSVersionLessThanOrEqualTo(const QString& version);

bool isTabletIdiom();
/// Whether a screen of this height in points and this scale is of the tall kind.
bool isIphone5(double screenHeight, double screenScale);

std::optional<QString> getCarrierName();
/// Whether the carrier's tones may be offered. Two preferences force the answer.
bool isVerizon();

QString hardwareModel();
/// The service's code for a hardware model.
int deviceType(const QString& model = hardwareModel());
bool canSupportPrefetching(const QString& model = hardwareModel());

/// The activity indicator shows while more transfers have begun than ended. The count may go below zero.
int modifyAndGetAcitivityCount(int delta);
void showNetworkActivityIndicator();
void hideNetworkActivityIndicator();

QString applicationStateName();

} // namespace vzt::radio
