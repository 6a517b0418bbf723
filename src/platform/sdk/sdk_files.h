#pragma once

// The names of the files the local services keep, relative to the data folder, and of their
// settings in the assets folder. Every service has one name (also its record's and its
// settings' name): its record is "sdk/<name>.jsonl" and its settings are "sdk/<name>.json",
// both in the data folder, over the defaults of the asset "sdk/<name>".

namespace pev::sdk::files {

// The folder of every file below, in the data folder and in the assets folder alike.
inline constexpr const char* kFolder = "sdk";

// Service names.
inline constexpr const char* kAdMediation = "ad_mediation";
inline constexpr const char* kMainAnalytics = "main_analytics";
inline constexpr const char* kGameMetrics = "game_metrics";
inline constexpr const char* kEngineAnalytics = "engine_analytics";
inline constexpr const char* kAttribution = "attribution";
inline constexpr const char* kStore = "store";
inline constexpr const char* kRemoteConfig = "remote_config";
inline constexpr const char* kSocial = "social";
inline constexpr const char* kEngineServices = "engine_services";
inline constexpr const char* kShareSheet = "share_sheet";
inline constexpr const char* kStorePage = "store_page";
inline constexpr const char* kUserReport = "user_report";
inline constexpr const char* kGoogleSignIn = "google_sign_in";
inline constexpr const char* kAppleSignIn = "apple_sign_in";

// Record files ("sdk/<name>.jsonl").
inline constexpr const char* kAdMediationRecord = "sdk/ad_mediation.jsonl";
inline constexpr const char* kMainAnalyticsRecord = "sdk/main_analytics.jsonl";
inline constexpr const char* kGameMetricsRecord = "sdk/game_metrics.jsonl";
inline constexpr const char* kEngineAnalyticsRecord = "sdk/engine_analytics.jsonl";
inline constexpr const char* kAttributionRecord = "sdk/attribution.jsonl";
inline constexpr const char* kStoreRecord = "sdk/store.jsonl";
inline constexpr const char* kRemoteConfigRecord = "sdk/remote_config.jsonl";
inline constexpr const char* kSocialRecord = "sdk/social.jsonl";
inline constexpr const char* kEngineServicesRecord = "sdk/engine_services.jsonl";
inline constexpr const char* kShareSheetRecord = "sdk/share_sheet.jsonl";
inline constexpr const char* kStorePageRecord = "sdk/store_page.jsonl";
inline constexpr const char* kUserReportRecord = "sdk/user_report.jsonl";
inline constexpr const char* kGoogleSignInRecord = "sdk/google_sign_in.jsonl";
inline constexpr const char* kAppleSignInRecord = "sdk/apple_sign_in.jsonl";

// Settings files in the data folder ("sdk/<name>.json"); the defaults are the assets of the
// same path without extension.
inline constexpr const char* kAdMediationSettings = "sdk/ad_mediation.json";
inline constexpr const char* kMainAnalyticsSettings = "sdk/main_analytics.json";
inline constexpr const char* kGameMetricsSettings = "sdk/game_metrics.json";
inline constexpr const char* kEngineAnalyticsSettings = "sdk/engine_analytics.json";
inline constexpr const char* kAttributionSettings = "sdk/attribution.json";
inline constexpr const char* kStoreSettings = "sdk/store.json";
inline constexpr const char* kRemoteConfigSettings = "sdk/remote_config.json";
inline constexpr const char* kSocialSettings = "sdk/social.json";
inline constexpr const char* kEngineServicesSettings = "sdk/engine_services.json";
inline constexpr const char* kShareSheetSettings = "sdk/share_sheet.json";
inline constexpr const char* kStorePageSettings = "sdk/store_page.json";
inline constexpr const char* kUserReportSettings = "sdk/user_report.json";
inline constexpr const char* kGoogleSignInSettings = "sdk/google_sign_in.json";
inline constexpr const char* kAppleSignInSettings = "sdk/apple_sign_in.json";

// Kept state.
// The attribution device id, made at the first start.
inline constexpr const char* kAttributionId = "sdk/attribution_id.txt";
// The store's transactions: {"transactions": [{"id", "product", "state"}]}.
inline constexpr const char* kStoreLedger = "sdk/store_ledger.json";
// The store's receipt signing key (Ed25519, PKCS#8 PEM), made at the first receipt, and its
// public half, which receipt checks read.
inline constexpr const char* kStoreReceiptKey = "sdk/store_receipt_key.pem";
inline constexpr const char* kStoreReceiptPublicKey = "sdk/store_receipt_key.pub.pem";
// The user reports the local service stored: "<n>/report.json" and each attachment's file.
inline constexpr const char* kUserReports = "sdk/user_reports";

}  // namespace pev::sdk::files
