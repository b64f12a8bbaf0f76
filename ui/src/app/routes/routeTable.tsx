import type { ReactNode } from 'react';
import { Navigate, type RouteObject } from 'react-router';
import { createLazyChunk } from '../lazy/createLazyChunk';
import { Placeholder } from '../views/Placeholder';
import { EntryRoute } from './EntryRoute';
import { RequireLogin } from './RequireLogin';

// The account bar and the settings behind it come with the first signed-in page.
const WithTopBar = createLazyChunk(() => import('./WithTopBar').then((module) => ({ default: module.WithTopBar })), {
  name: 'WithTopBar',
  fallback: <div aria-busy="true" />,
});
const Home = createLazyChunk(() => import('../views/HomeView'), { name: 'Home', fallback: <div aria-busy="true" /> });
const Analytics = createLazyChunk(() => import('../views/AnalyticsView'), { name: 'Analytics' });
const LadderBuilder = createLazyChunk(() => import('../views/LadderBuilderView'), { name: 'LadderBuilder' });
const MarketChartsView = createLazyChunk(() => import('../views/MarketChartsView'), { name: 'MarketChartsView' });
const KitGallery = createLazyChunk(() => import('../../kit/gallery/KitGallery'), { name: 'KitGallery' });
const ThemeSheet = createLazyChunk(() => import('../../market-windows/themes/ThemeSheet'), { name: 'ThemeSheet' });
const LadderStripPreview = createLazyChunk(() => import('../views/LadderStripPreview'), { name: 'LadderStripPreview' });
const BetsPreview = createLazyChunk(() => import('../views/BetsPreview'), { name: 'BetsPreview' });
const SingleMarketView = createLazyChunk(() => import('../../market-windows/view/SingleMarketView'), { name: 'SingleMarketView' });
const MarketPage = createLazyChunk(() => import('../../market-windows/view/MarketPage'), { name: 'MarketPage' });
const SingleLadderView = createLazyChunk(() => import('../../market-windows/view/SingleLadderView'), { name: 'SingleLadderView' });
const LiveStatusPreview = createLazyChunk(() => import('../views/LiveStatusPreview'), { name: 'LiveStatusPreview' });
const LadderSheet = createLazyChunk(() => import('../../market-windows/ladder/sheet/LadderSheet'), { name: 'LadderSheet' });
const LadderBench = createLazyChunk(() => import('../../market-windows/ladder/sheet/LadderBench'), { name: 'LadderBench' });
const LiveLadders = createLazyChunk(() => import('../../market-windows/ladder/sheet/LiveLadders'), { name: 'LiveLadders' });
const MarketPreview = createLazyChunk(() => import('../views/MarketPreview'), { name: 'MarketPreview' });

const loginOnly = (element: ReactNode) => <RequireLogin>{element}</RequireLogin>;
const underTopBar = (element: ReactNode) => loginOnly(<WithTopBar>{element}</WithTopBar>);

export function routeTable({ withKitGallery }: { withKitGallery: boolean }): RouteObject[] {
  const routes: RouteObject[] = [
    { path: '/entry', element: <EntryRoute /> },
    { path: '/', element: underTopBar(<Home />) },
    { path: '/analytics', element: underTopBar(<Analytics />) },
    { path: '/ladder-builder', element: <LadderBuilder /> },
    { path: '/market', element: underTopBar(<MarketPage />) },
    { path: '/singleLadder', element: <SingleLadderView /> },
    { path: '/marketView', element: <SingleMarketView /> },
    { path: '/marketCharts', element: <MarketChartsView /> },
    { path: '/matrix', element: <Placeholder view="matrix" /> },
    { path: '*', element: <Navigate to="/" replace /> },
  ];
  return withKitGallery
    ? [
        ...routes,
        { path: '/kit-gallery', element: <KitGallery /> },
        { path: '/theme-sheet', element: <ThemeSheet /> },
        { path: '/live-status', element: <LiveStatusPreview /> },
        { path: '/ladder-sheet', element: <LadderSheet /> },
        { path: '/ladder-live', element: <LiveLadders /> },
        { path: '/ladder-bench', element: <LadderBench /> },
        { path: '/ladder-strip', element: <LadderStripPreview /> },
        { path: '/market-preview', element: <MarketPreview /> },
        { path: '/bets-preview', element: loginOnly(<BetsPreview />) },
      ]
    : routes;
}
