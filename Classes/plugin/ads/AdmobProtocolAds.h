#pragma once

#include <string>

#include "engine/plugin/ProtocolAds.h"

namespace quorvane::plugin::ads {

// Typed AdMob operations over the generic ads protocol: each packs its arguments into the
// generic calls or names the AdMob plugin's own platform method. The platform's AdMob plugin
// derives from this class, so the handle loaded for "AdsAdmob" is one of these.
class AdmobProtocolAds : public engine::plugin::ProtocolAds {
  public:
    // A code the AdMob plugin reads as a string value of an ads map.
    class StringCode {
      public:
        explicit StringCode(std::string value) : value_(std::move(value)) {}
        operator const std::string&() const { return value_; }
        const std::string& getDescription() const { return value_; }

      private:
        std::string value_;
    };

    // The ad kind as the AdMob plugin reads it under AdTypeKey.
    class AdType : public StringCode {
      public:
        using StringCode::StringCode;

        static const AdType Banner;
        static const AdType Interstitial;
    };

    // The banner size code as the AdMob plugin reads it under AdSizeKey.
    class AdSize : public StringCode {
      public:
        using StringCode::StringCode;

        static const AdSize Banner;
        static const AdSize LargeBanner;
        static const AdSize MediumRectangle;
        static const AdSize FullBanner;
        static const AdSize Leaderboard;
        static const AdSize Skyscraper;
        static const AdSize SmartBanner;
    };

    static const std::string AdBannerIdKey;
    static const std::string AdInterstitialIdKey;
    static const std::string AdTypeKey;
    static const std::string AdSizeKey;

    void configureAds(const std::string& bannerId);
    void configureAds(const std::string& bannerId, const std::string& interstitialId);
    void addTestDevice(const std::string& deviceHash);

    // The string argument is not sent; the ad unit comes from configureAds.
    void showBannerAd(const std::string& unused, const AdSize& size, int position);
    void hideBannerAd();

    void showInterstitialAd();
    void showInterstitialAd(const std::string& interstitialId);
    void showInterstitialAd(const std::string& interstitialId,
                            engine::plugin::AdsCallback callback);
    void loadInterstitial();
    bool hasInterstitial();

    void showNativeExpressAd(const std::string& adUnitId, int width, int height, int position);
    void hideNativeExpressAd();

    int getSizeInPixels(int size);
    void slideBannerUp();
    void slideBannerDown();
    int getBannerWidthInPixel();
    int getBannerHeightInPixel();

    void loadRewardedAd(const std::string& adUnitId);
    void showRewardedAd();
    bool hasRewardedAd();

    void initializeMediationAd();
    void configMediationAdColony(const engine::plugin::StringMap& params);
    void configMediationAdUnity(const engine::plugin::StringMap& params);
    void configMediationAdVungle(const engine::plugin::StringMap& params);
};

}  // namespace quorvane::plugin::ads
